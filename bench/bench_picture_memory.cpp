// The device shell's peak resident memory on a user's page whose pictures are hostile, against the
// same page with the sample's small pictures: haru's page, its three newest icons served as PNGs
// declaring 16384 x 16384 pixels (33 KB each) and the first wallpaper's picture as 200 MB. The
// shell talks to a local service of its own process. Goal: huge_over_small within 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlainPicture.h"
#include "ServiceProcess.h"
#include "ShellSession.h"
#include "foundation/FileIO.h"
#include "ui/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongPictureBytes = 200u * 1024 * 1024;

// Past the first-run guide as a guest, on haru's page, scrolled through its item rows with time
// for every picture to arrive.
constexpr const char* kUserPage =
    "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\nopen tavelin://top/user_detail?id=71\nwait 3\n"
    "scroll TableView 400\nwait 3\nscroll TableView 400\nwait 3\nscroll TableView -800\nwait 3\nquit\n";

// A small PNG followed by zeros up to `size` bytes: a picture once its whole body has come.
bool writeLongPicture(const fs::path& file, std::size_t size) {
    const kit::Data head = kit::Image::filled(4, 4, 0x336699FF)->pngData();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const std::vector<char> zeros(1 << 20, 0);
    for (std::size_t written = head.size(); written < size; written += zeros.size())
        out.write(zeros.data(), static_cast<std::streamsize>(std::min(zeros.size(), size - written)));
    return static_cast<bool>(out);
}

// The shell's peak in kilobytes on the page, its service given `pictures`; 0 when anything failed.
long peakOnThePage(const fs::path& folder, const std::string& run, const std::vector<std::string>& pictures) {
    const ServiceProcess service(folder / (run + "-data"), pictures);
    if (service.baseURL().empty()) return 0;
    const ShellSession session =
        runShellSession(folder / (run + "-home"), folder / "page.txt", {"--api", service.baseURL()});
    return session.ok ? session.peakKilobytes : 0;
}

void BM_UserPageWithHostilePictures(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "page.txt") << kUserPage;
    const fs::path huge = folder / "huge.png";
    const fs::path long_ = folder / "long.png";
    if (!kit::files::writeAtomically(huge, service::plainPNG(16384, 16384)) ||
        !writeLongPicture(long_, kLongPictureBytes)) {
        state.SkipWithError("the pictures could not be written");
    }
    const std::vector<std::string> hostile{"--picture", "icon_12.png=" + huge.string(),
                                           "--picture", "icon_6.png=" + huge.string(),
                                           "--picture", "icon_30.png=" + huge.string(),
                                           "--picture", "wp_6.png=" + long_.string()};
    for (auto _ : state) {
        const long small = peakOnThePage(folder, "small", {});
        const long hugePeak = peakOnThePage(folder, "huge", hostile);
        if (small == 0 || hugePeak == 0) state.SkipWithError("a service or a command of the session failed");
        state.counters["peak_small_mb"] = static_cast<double>(small) / 1024;
        state.counters["peak_huge_mb"] = static_cast<double>(hugePeak) / 1024;
        state.counters["huge_over_small"] = static_cast<double>(hugePeak) / static_cast<double>(small);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_UserPageWithHostilePictures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
