// The local service's peak resident memory while 20 clients send their largest legal picture
// bodies in a loop, each on its own kept connection, as the application frames them: noise
// wallpapers of 640 x 1136 (a PNG nothing compresses) and three noise captures of 640 x 1136 (JPEG
// at full quality). The service runs as a process of its own over the sample data. The bodies in
// flight are at most the clients' bodies, within the service's budget for all bodies at once (a
// body past it is answered 503 and sent again). Goal: peak_over_in_flight under 3.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "AppSandbox.h"
#include "SampleData.h"
#include "Server.h"
#include "ServiceProcess.h"
#include "Store.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "ui/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClients = 20;
constexpr int kRoundsPerClient = 3;
const std::size_t kBodiesInFlight = service::Options{}.bodiesInFlight;

std::shared_ptr<const kit::Image> noise(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    return kit::Image::create(width, height, std::move(rgba));
}

// A value of /proc/<pid>/status in kilobytes ("VmHWM", "VmRSS"), or 0.
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Runs the clients against a fresh service, each posting `body` to `path` kRoundsPerClient times.
void sendInLoops(benchmark::State& state, const std::string& path, const kit::Dict& params) {
    static AppSandbox sandbox;
    const fs::path folder = sandbox.home / ("bench-bodies-" + std::to_string(::getpid()) + path.substr(1, 2));
    fs::create_directories(folder);
    std::string token;
    {
        auto store = service::Store::open(folder / service::kDataFileName);
        service::seedSampleData(*store);
        token = service::openSession(*store, 1);
    }
    ServiceProcess process(folder, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    UVConnection::instance().updateToken(token, 1);
    const auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(process.baseURL() + path), params);
    const std::string body = kit::stringFromData(request.body);
    const std::string type = request.value("Content-Type").value_or("");
    const int port = std::stoi(process.baseURL().substr(process.baseURL().rfind(':') + 1));

    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::atomic<int> posted{0};
        std::atomic<int> busy{0};
        std::atomic<int> failed{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&] {
                httplib::Client http("127.0.0.1", port);
                http.set_keep_alive(true);
                http.set_read_timeout(120, 0);
                http.set_write_timeout(120, 0);
                for (int round = 0; round < kRoundsPerClient;) {
                    const auto answer = http.Post(path, body, type);
                    if (answer && answer->status == 503) {
                        ++busy;
                        continue;
                    }
                    ++round;
                    ++(answer && answer->status == 200 && answer->body.find("\"status\":1") != std::string::npos ? posted
                                                                                                              : failed);
                }
            });
        }
        for (auto& client : clients) client.join();
        const long peak = statusKilobytes(process.pid(), "VmHWM");
        const double inFlight =
            static_cast<double>(std::min(kClients * body.size(), kBodiesInFlight / body.size() * body.size()));
        state.counters["body_mb"] = static_cast<double>(body.size()) / (1 << 20);
        state.counters["in_flight_mb"] = inFlight / (1 << 20);
        state.counters["rss_before_mb"] = static_cast<double>(before) / 1024;
        state.counters["peak_mb"] = static_cast<double>(peak) / 1024;
        state.counters["peak_over_in_flight"] = static_cast<double>(peak) * 1024 / inFlight;
        state.counters["posted"] = posted.load();
        state.counters["busy_503"] = busy.load();
        state.counters["failed"] = failed.load();
        if (failed > 0) state.SkipWithError("a post failed");
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_WallpapersInALoop(benchmark::State& state) {
    sendInLoops(state, "/wp/create",
                kit::Dict{{"name", "Noise"}, {"is_open", "1"}, {"image", kit::Value(noise(640, 1136, 1))}});
}
BENCHMARK(BM_WallpapersInALoop)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ThreeCapturesInALoop(benchmark::State& state) {
    sendInLoops(state, "/homeimage/create",
                kit::Dict{{"homeimage0", kit::Value(noise(640, 1136, 2))},
                          {"homeimage1", kit::Value(noise(640, 1136, 3))},
                          {"homeimage2", kit::Value(noise(640, 1136, 4))}});
}
BENCHMARK(BM_ThreeCapturesInALoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
