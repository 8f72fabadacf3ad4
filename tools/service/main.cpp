// tavelin-service: runs the local service until interrupted, printing its base address first.
#include <pthread.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Pictures.h"
#include "foundation/FileIO.h"
#include "foundation/Json.h"
#include "Server.h"

namespace {

constexpr const char* kUsage =
    "usage: tavelin-service [--port N] [--data DIR] [--maintenance END] [--request-key KEY] [--picture NAME=FILE]...\n"
    "                      [--networks FILE]\n"
    "  --port N           listen on 127.0.0.1:N (default: any free port)\n"
    "  --data DIR         the data folder (default: ./tavelin-service-data), seeded when new\n"
    "  --maintenance END  answer every request with maintenance until END (seconds since 1970)\n"
    "  --request-key KEY  the key of the requests' gdata cipher\n"
    "  --picture NAME=FILE  serve FILE as the picture NAME (for benchmarks: pictures larger than any sample)\n"
    "  --networks FILE    where social sign-ins are checked and with which keys: a JSON object of texts,\n"
    "                     any of twitter_api_host, twitter_consumer_key, twitter_consumer_secret,\n"
    "                     facebook_graph_base, facebook_app_id, facebook_app_token, tencent_open_url\n"
    "                     and tencent_app_key (default: the networks' own addresses and the\n"
    "                     application's keys)\n";

int usage(const char* problem) {
    if (problem) std::fprintf(stderr, "tavelin-service: %s\n", problem);
    // Help goes to stdout and exits 0; any problem goes to stderr and exits 2.
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? 2 : 0;
}

// A whole decimal number, or nothing.
std::optional<double> number(const std::string& text) {
    // Only digits and dots get past here. strtod then rejects text such as "1.2.3", because
    // parsing stops at the second dot.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

// The networks of a settings file: its text members over the defaults; nothing when the file is
// no JSON object.
std::optional<service::SocialNetworks> readNetworks(const std::string& file) {
    const auto bytes = kit::files::read(file);
    if (!bytes) return std::nullopt;
    const kit::Value settings = kit::json::parse(kit::stringFromData(*bytes));
    if (!settings.isDict()) return std::nullopt;
    service::SocialNetworks networks;
    const std::pair<const char*, std::string*> keys[] = {
        {"twitter_api_host", &networks.twitterAPIHost},
        {"twitter_consumer_key", &networks.twitterConsumerKey},
        {"twitter_consumer_secret", &networks.twitterConsumerSecret},
        {"facebook_graph_base", &networks.facebookGraphBase},
        {"facebook_app_id", &networks.facebookAppID},
        {"facebook_app_token", &networks.facebookAppToken},
        {"tencent_open_url", &networks.tencentOpenURL},
        {"tencent_app_key", &networks.tencentAppKey},
    };
    // Members that are missing or not strings leave the field at its SocialNetworks default.
    for (const auto& [key, field] : keys)
        if (settings[key].isString()) *field = settings[key].stringValue();
    return networks;
}

}  // namespace

int main(int argc, char** argv) {
    service::Options options;
    options.dataFolder = "tavelin-service-data";
    // Every flag except the help flags takes the next argument as its value, so an unknown flag
    // given last reports a missing value rather than a bad option.
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return usage(nullptr);
        if (i + 1 >= argc) return usage("an option needs a value");
        const std::string value = argv[++i];
        const auto numeric = number(value);
        // "8080.0" is accepted as port 8080, while "8080.5" fails the floor check and ends as a
        // bad option.
        if (flag == "--port" && numeric && *numeric <= 65535 && *numeric == std::floor(*numeric)) {
            options.port = static_cast<int>(*numeric);
        } else if (flag == "--data") {
            options.dataFolder = value;
        } else if (flag == "--maintenance" && numeric) {
            options.maintenanceEnd = *numeric;
        } else if (flag == "--request-key" && !value.empty()) {
            options.requestKey = value;
        } else if (const auto networks = flag == "--networks" ? readNetworks(value) : std::nullopt; networks) {
            options.socialNetworks = *networks;
        } else if (const auto equals = value.find('='); flag == "--picture" && equals != std::string::npos &&
                                                        service::isPictureName(value.substr(0, equals))) {
            // Only the first '=' splits the value, so "a=b=c" maps "a" to the file "b=c".
            // Repeating a name keeps the last file given.
            options.pictureFiles[value.substr(0, equals)] = value.substr(equals + 1);
        } else {
            return usage(("bad option " + std::string(flag) + " " + value).c_str());
        }
    }

    // The server's threads inherit the blocked signals, so only the wait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This must happen before Server::start, because threads created earlier would not inherit the
    // mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string whyNot;
    auto server = service::Server::start(options, &whyNot);
    if (!server) {
        std::fprintf(stderr, "tavelin-service: %s\n", whyNot.c_str());
        return 1;
    }
    // Flushing matters when stdout is a pipe, since it is then fully buffered and the caller would
    // otherwise not see the address.
    std::printf("%s\n", server->baseURL().c_str());
    std::fflush(stdout);

    int received = 0;
    // Either signal ends the wait and main returns 0 without checking which signal arrived.
    sigwait(&signals, &received);
    return 0;
}
