// A long monkey session costs as much a step as a short one: the monkey's 100,000 steps on one seed
// against its 20,000, in this process, each on a fresh home. Goal: long_over_short within 5.5
// (5 for a flat step). It takes minutes in a Release build (the short run alone, a minute or more);
// run it pinned to one core (taskset -c N) so that both runs meet the same machine.
// Along each run, every 10,000 steps, a line tells the processor time of those steps, the views of
// the front screen (the key window's tree and the alerts shown: their mean over the steps and the
// most) against the views alive, the depth of each navigation stack the window holds (as the
// stretch ends, and the deepest any reached in it) and the pictures decoded, so that what grows with
// the session shows; and its slowest step, with the screen it was taken on, so that one costly step
// is not taken for growth.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Monkey.h"
#include "Stopwatch.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "ui/ChoiceView.h"
#include "ui/ImageDecodeCount.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

constexpr std::uint64_t kSeed = 95009;
constexpr int kShortRun = 20'000;
constexpr int kLongRun = 100'000;
constexpr int kStretch = 10'000;  // steps between two lines of figures

std::size_t viewsIn(const kit::View& view) {
    std::size_t count = 1;
    for (const auto& subview : view.subviews()) count += viewsIn(*subview);
    return count;
}

std::size_t frontScreenViews() {
    std::size_t count = 0;
    if (const auto window = kit::Window::keyWindow()) count += viewsIn(*window);
    for (const auto& choice : kit::ChoiceView::shown())
        if (!choice->superview()) count += viewsIn(*choice);
    return count;
}

// The depth of each navigation stack held from the window's root, depth first.
std::vector<std::size_t> stackDepths() {
    std::vector<std::size_t> out;
    std::function<void(const std::shared_ptr<kit::ViewController>&, int)> visit =
        [&](const std::shared_ptr<kit::ViewController>& controller, int depth) {
            if (!controller || depth > 64) return;
            if (const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(controller))
                out.push_back(navigation->viewControllers().size());
            for (const auto& child : controller->childViewControllers()) visit(child, depth + 1);
            if (!controller->parentViewController()) visit(controller->presentedViewController(), depth + 1);
        };
    if (const auto window = kit::Window::keyWindow()) visit(window->rootViewController(), 0);
    return out;
}

std::string listed(const std::vector<std::size_t>& depths) {
    std::string out;
    for (const std::size_t depth : depths) {
        if (!out.empty()) out += ' ';
        out += std::to_string(depth);
    }
    return out.empty() ? "none" : out;
}

// At most `bytes` of a command line, cut between two characters.
std::string shortened(const std::string& line, std::size_t bytes = 40) {
    if (line.size() <= bytes) return line;
    while (bytes > 0 && (static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) --bytes;
    return line.substr(0, bytes) + "...";
}

std::string frontScreenName() {
    const auto controller = kit::driver::FrontScreen::current().controller();
    return controller ? kit::driver::displayName(kit::driver::className(*controller)) : std::string("no screen");
}

// What a stretch of steps met.
struct Stretch {
    double started = Stopwatch::threadCPU();
    double stepStarted = started;
    std::size_t decodedBefore = kit::decodedImageCount();
    std::size_t views = 0;  // summed over its steps
    std::size_t mostViews = 0;
    std::size_t deepest = 0;
    double slowest = 0;  // the processor time of its slowest step
    std::string slowestStep;  // that step's line and screen
};

monkey::RunOptions options(int steps, const char* name) {
    monkey::RunOptions out;
    out.seed = kSeed;
    out.steps = steps;
    out.home = std::filesystem::temp_directory_path() / ("tavelin-bench-monkey-" + std::to_string(getpid()));
    auto stretch = std::make_shared<Stretch>();
    out.afterStep = [name, stretch](int step, const std::string& line) {
        const double stepEnded = Stopwatch::threadCPU();
        if (stepEnded - stretch->stepStarted > stretch->slowest) {
            stretch->slowest = stepEnded - stretch->stepStarted;
            stretch->slowestStep = "step " + std::to_string(step) + " (" + shortened(line) + ") on " + frontScreenName();
        }
        const std::size_t views = frontScreenViews();
        const auto depths = stackDepths();
        stretch->views += views;
        stretch->mostViews = std::max(stretch->mostViews, views);
        for (const std::size_t depth : depths) stretch->deepest = std::max(stretch->deepest, depth);
        if (step % kStretch != 0) {
            stretch->stepStarted = Stopwatch::threadCPU();
            return;
        }
        std::printf("%s run, steps %6d-%6d: %6.1f s; views on the front screen %5.1f on average, %zu at most, %zu "
                    "alive; stacks %s, the deepest %zu; %zu pictures decoded; the slowest step %.2f s, %s\n",
                    name, step - kStretch + 1, step, stepEnded - stretch->started,
                    static_cast<double>(stretch->views) / kStretch, stretch->mostViews, kit::View::liveCount(),
                    listed(depths).c_str(), stretch->deepest, kit::decodedImageCount() - stretch->decodedBefore,
                    stretch->slowest, stretch->slowestStep.c_str());
        std::fflush(stdout);
        *stretch = Stretch{};
    };
    return out;
}

void BM_MonkeyLongOverShort(benchmark::State& state) {
    for (auto _ : state) {
        Stopwatch shortRun, longRun;
        monkey::RunReport shortReport, longReport;
        shortRun.time([&] { shortReport = monkey::run(options(kShortRun, "short")); });
        longRun.time([&] { longReport = monkey::run(options(kLongRun, "long")); });
        std::filesystem::remove_all(options(0, "").home);
        if (!shortReport.clean() || !longReport.clean()) {
            state.SkipWithError((shortReport.failure + longReport.failure).c_str());
            return;
        }
        state.counters["short_s"] = shortRun.cpu();
        state.counters["long_s"] = longRun.cpu();
        state.counters["long_over_short"] = longRun.cpu() / shortRun.cpu();
    }
}
BENCHMARK(BM_MonkeyLongOverShort)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
