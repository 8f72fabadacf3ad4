// The device shell's peak resident memory on a user's page whose pictures are hostile, against the
// same page with the sample's small pictures: haru's page, its three newest icons served as PNGs
// declaring 16384 x 16384 pixels (33 KB each) and the first wallpaper's picture as 200 MB. The
// shell talks to a local service of its own process. Goal: huge_over_small within 1.5.
// The pictures of a session together: a guest's Top tab, then its Wallpapers and Stamps, with every
// picture of the service a PNG declaring 2048 x 2048 pixels (a few KB, at the pixel bound), or a
// progressive JPEG of 2048 x 2048 (some 2 MB), against the sample's own pictures. Goal:
// png_over_small and jpeg_over_small within 3.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlainPicture.h"
#include "ProgressiveJPEG.h"
#include "SampleData.h"
#include "Server.h"
#include "ServiceProcess.h"
#include "ShellSession.h"
#include "Store.h"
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

// Past the first-run guide as a guest, on the Top tab, then its Wallpapers and its Stamps, with time
// for every picture to arrive.
constexpr const char* kTopWallpapersAndStamps =
    "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\nwait 3\n"
    "tap Wallpapers\nwait 3\ntap Stamps\nwait 3\nquit\n";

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

// A service's data folder with the sample data, every picture of it `bytes` (the sample's own when empty).
bool seedEveryPicture(const fs::path& data, const kit::Data& bytes) {
    fs::create_directories(data);
    const auto store = service::Store::open(data / service::kDataFileName);
    if (!store) return false;
    service::seedSampleData(*store);
    if (!bytes.empty()) store->execute("UPDATE pictures SET data = ?", {bytes});
    return true;
}

// The shell's peak in kilobytes on the Top tab, Wallpapers and Stamps, every picture `bytes`; 0 when
// anything failed.
long peakWithEveryPicture(const fs::path& folder, const std::string& run, const kit::Data& bytes) {
    const fs::path data = folder / (run + "-data");
    if (!seedEveryPicture(data, bytes)) return 0;
    const ServiceProcess service(data, {});
    if (service.baseURL().empty()) return 0;
    const ShellSession session =
        runShellSession(folder / (run + "-home"), folder / "top.txt", {"--api", service.baseURL()});
    return session.ok ? session.peakKilobytes : 0;
}

void BM_TopWallpapersAndStampsWithLargePictures(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("tavelin-bench-session-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "top.txt") << kTopWallpapersAndStamps;
    const kit::Data png = service::plainPNG(2048, 2048);
    const kit::Data jpeg = service::progressiveJPEG(2048, 2048, 75);
    for (auto _ : state) {
        const long small = peakWithEveryPicture(folder, "small", {});
        const long pngPeak = peakWithEveryPicture(folder, "png", png);
        const long jpegPeak = peakWithEveryPicture(folder, "jpeg", jpeg);
        if (small == 0 || pngPeak == 0 || jpegPeak == 0) state.SkipWithError("a service or a command of the session failed");
        state.counters["png_kb"] = static_cast<double>(png.size()) / 1024;
        state.counters["jpeg_kb"] = static_cast<double>(jpeg.size()) / 1024;
        state.counters["peak_small_mb"] = static_cast<double>(small) / 1024;
        state.counters["peak_png_mb"] = static_cast<double>(pngPeak) / 1024;
        state.counters["peak_jpeg_mb"] = static_cast<double>(jpegPeak) / 1024;
        state.counters["png_over_small"] = static_cast<double>(pngPeak) / static_cast<double>(small);
        state.counters["jpeg_over_small"] = static_cast<double>(jpegPeak) / static_cast<double>(small);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_TopWallpapersAndStampsWithLargePictures)->Iterations(1)->Unit(benchmark::kSecond);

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
