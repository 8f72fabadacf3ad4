// tavelin: the application on a device of its own, driven from a terminal or a script.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "Commands.h"
#include "Launch.h"
#include "Shell.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/FileIO.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/URLConnection.h"

namespace {

// Prints the option list with the device's own defaults, followed by the command help. With a
// problem, it prints to standard error and returns 2; for --help, it prints to standard output and
// returns 0.
int usage(const char* problem) {
    const kit::Device& device = kit::Device::current();
    std::string text =
        "usage: tavelin [--home DIR] [--api URL] [--script FILE] [--shots DIR] [--json] [--country CC] "
        "[--language LL] [--model M]\n"
        "  --home DIR       the installation's folder (default: " +
        kit::Sandbox::defaultRoot().string() +
        ")\n"
        "  --api URL        the service's base address (default: a local service started here,\n"
        "                   its data in DIR/service-data)\n"
        "  --script FILE    reads the commands from FILE; the exit status is 1 when any failed\n"
        "  --shots DIR      saves the screen as a PNG in DIR at launch and after every command\n"
        "  --json           prints each screen as one line of JSON\n"
        "  --country CC     the device's region (default: " +
        device.localeCountry + ")\n  --language LL    the device's language (default: " + device.localeLanguage +
        ")\n  --model M        the device's model (default: " + device.machine +
        ")\n\ncommands, from standard input or the script:\n" + device::helpText();
    if (problem) std::fprintf(stderr, "tavelin: %s\n", problem);
    std::fputs(text.c_str(), problem ? stderr : stdout);
    return problem ? 2 : 0;
}

bool inputWaiting(int timeoutMilliseconds) {
    // Characters already buffered by std::cin would not wake poll, so they are checked first.
    if (std::cin.rdbuf()->in_avail() > 0) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, timeoutMilliseconds) != 0;  // readable, closed or failed: getline will tell
}

// While the person types, the application's background work (picture downloads) goes on; with
// nothing running the shell just waits for the line.
void awaitInput() {
    constexpr int kTurnMilliseconds = 50;
    // Keeps turning the main run loop without blocking while it returns true, checking for input
    // between turns.
    while (!inputWaiting(0)) {
        if (kit::RunLoop::main().runOnce(0)) continue;
        // With no transfer pending there is nothing to keep going, so it blocks until input
        // arrives.
        if (kit::URLConnection::pending().empty()) {
            inputWaiting(-1);
            return;
        }
        // With transfers pending, it waits at most 50 ms for input before turning the run loop
        // again.
        if (inputWaiting(kTurnMilliseconds)) return;
    }
}

void reportWaiting(const std::string& pending) { std::fprintf(stderr, "tavelin: waiting for %s\n", pending.c_str()); }

// The tests run the shell on a loaded machine, where the application's real-time limits (8 s for the
// API) can run out on loopback: TAVELIN_SHORTEST_TIMEOUT=S (whole seconds, at most 600) keeps every
// exchange open for at least S seconds.
bool applyShortestTimeout() {
    const char* text = std::getenv("TAVELIN_SHORTEST_TIMEOUT");
    // Unset or empty keeps the default timeouts.
    if (!text || !*text) return true;
    int seconds = 0;
    for (const char* c = text; *c; ++c) {
        // Digits only. The in-loop bound stops long digit strings before they can overflow:
        // "60000" fails at its fifth digit.
        if (*c < '0' || *c > '9' || seconds > 600) return false;
        seconds = seconds * 10 + (*c - '0');
    }
    // Catches values that passed the in-loop check but ended over the limit, such as "601" or
    // "6000".
    if (seconds > 600) return false;
    kit::URLConnection::setShortestTimeout(seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);  // so that std::cin tells what it holds already (awaitInput)
    device::LaunchOptions options;
    std::string home = kit::Sandbox::defaultRoot().string();
    std::string script;
    std::string shots;
    bool json = false;
    // A repeated option overwrites the earlier value. --json is the only option that takes no
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return usage(nullptr);
        if (flag == "--json") {
            json = true;
            continue;
        }
        std::string* value = flag == "--home"       ? &home
                             : flag == "--api"      ? &options.apiURL
                             : flag == "--script"   ? &script
                             : flag == "--shots"    ? &shots
                             : flag == "--country"  ? &options.country
                             : flag == "--language" ? &options.language
                             : flag == "--model"    ? &options.model
                                                    : nullptr;
        if (!value) return usage(("unknown option " + std::string(flag)).c_str());
        // A missing or empty value is a usage error, so "--home ''" is refused.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
            return usage((std::string(flag) + " needs a value").c_str());
        *value = argv[++i];
    }
    options.home = home;
    if (!applyShortestTimeout()) {
        std::fprintf(stderr, "tavelin: TAVELIN_SHORTEST_TIMEOUT must be whole seconds, at most 600\n");
        return 2;
    }

    std::istringstream file;
    if (!script.empty()) {
        // The whole script is read before launch, so an unreadable one fails with status 2 before
        // any service starts.
        const auto bytes = kit::files::read(script);
        if (!bytes) {
            const bool folder = kit::files::kindOf(script) == kit::files::Kind::Folder;
            std::fprintf(stderr, "tavelin: cannot read the script %s%s\n", script.c_str(),
                         folder ? ": it is a folder" : "");
            return 2;
        }
        file.str(kit::stringFromData(*bytes));
    }
    // The picture folder is made up front for the same reason; the shell only writes files into
    // it.
    if (!shots.empty() && !kit::files::makeFolders(shots)) {
        std::fprintf(stderr, "tavelin: cannot make the folder %s for the pictures\n", shots.c_str());
        return 2;
    }
    // A prompt is shown only for interactive input: no script, and standard input on a terminal.
    const bool terminal = script.empty() && isatty(STDIN_FILENO);

    // On standard error in every mode, so that what a script or a pipe prints stays as it was.
    kit::driver::setWaitingReport(reportWaiting);
    std::string whyNot;
    // A launch failure exits with 1, unlike the usage and file errors above, which exit with 2.
    auto launch = device::Launch::start(options, &whyNot);
    if (!launch) {
        std::fprintf(stderr, "tavelin: %s\n", whyNot.c_str());
        return 1;
    }
    if (terminal)
        std::fprintf(stderr, "tavelin: the service at %s%s; \"help\" lists the commands\n", launch->apiURL().c_str(),
                     launch->runsLocalService() ? " (local)" : "");

    device::ShellOptions shell{
        .json = json, .prompt = terminal, .echo = !terminal && !json, .source = script, .shots = shots};
    // Only standard input waits with background work running; a script is already in memory.
    if (script.empty()) shell.awaitInput = awaitInput;
    const int failures = device::runShell(script.empty() ? std::cin : file, std::cout, std::cerr, shell);
    // Failures change the exit status only when running a script.
    return !script.empty() && failures > 0 ? 1 : 0;
}
