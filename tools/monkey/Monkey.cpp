#include "Monkey.h"

#include <functional>
#include <memory>
#include <optional>

#include "Actions.h"
#include "Commands.h"
#include "FaultLayer.h"
#include "Invariants.h"
#include "ItemIdWatch.h"
#include "Launch.h"
#include "Random.h"
#include "RequestOwners.h"
#include "Shell.h"
#include "Watchdog.h"
#include "core/KeychainItems.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Keychain.h"
#include "foundation/Sandbox.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"

namespace monkey {
namespace {

constexpr double kStartOfTime = 1'750'000'000;  // the clock at launch, the same for every run
constexpr double kLongestStep = 60;              // real seconds, sanitizers included
constexpr std::size_t kScreenSlack = 12;         // screens alive a moment longer (a closing transition)
// Time that a busy overlay takes to go once its work is done (ActivityView fades out over a second).
constexpr const char* kOverlayGoes = "wait 1";

// The application started on `home` as in a fresh process: the stores read from its files.
std::unique_ptr<device::Launch> launch(const std::filesystem::path& home, std::string& whyNot) {
    kit::Clock::freeze(kStartOfTime);
    kit::Sandbox::setRoot(home);
    kit::UserDefaults::resetStandard();
    kit::Keychain::resetShared();
    // The service keeps time by the same clock, so that its sessions and sign-in back-off never
    // depend on how fast the host runs.
    auto launched = device::Launch::start({.home = home,
                                           .apiURL = {},
                                           .country = {},
                                           .language = {},
                                           .model = {},
                                           .serviceClock = [] { return kit::Clock::now(); }},
                                          &whyNot);
    // Every picture is waited for, so a step's outcome never depends on how fast the host is.
    kit::driver::setBackgroundGrace(std::nullopt);
    return launched;
}

std::string frontScreenName() {
    const auto controller = kit::driver::FrontScreen::current().controller();
    return controller ? kit::driver::displayName(kit::driver::className(*controller)) : std::string("(none)");
}

// What must hold after a step; "" when it does. Once time has passed with no request left, or
// with a busy overlay whose screen waits for none, a second more lets the overlays go (a step of
// its own in the log), and then none may be left on a screen that waits for nothing.
std::string checkStep(bool timePassed, RequestOwners& owners, const std::function<void(std::string)>& remember) {
    if (kit::Application::shared().exitStatus()) return "the application exited";
    if (!timePassed) return "";
    if (!kit::URLConnection::pending().empty() && busyWithoutItsRequest(owners).empty()) return "";
    remember(kOverlayGoes);
    kit::driver::Result passed = device::runCommand(kOverlayGoes).result;
    if (passed) passed = device::settle();
    owners.stepEnds();
    if (!passed) return passed.error;
    if (waitsForThePerson()) return "";
    if (!kit::URLConnection::pending().empty()) {
        const std::string busy = busyWithoutItsRequest(owners);
        if (busy.empty()) return "";
        std::string others;
        for (const auto& pending : kit::URLConnection::pending()) others += " " + pending.request->url.path();
        return busy + " while no request of its screen is under way (others are:" + others + ")";
    }
    if (auto busy = busyLeftOver(); !busy.empty()) return busy;
    return screensKeptAfterGone(kScreenSlack);
}

// The same home launched again must start cleanly with the login and the stored settings kept.
std::string checkRelaunch(std::unique_ptr<device::Launch>& launched, const std::filesystem::path& home) {
    kit::UserDefaults::standard().synchronize();
    const kit::Dict stored = kit::UserDefaults::standard().storedValues();
    const std::string session = kit::Keychain::shared().read(kKeychainService, kSessionTokenAccount);
    launched.reset();
    kit::UserDefaults::resetStandard();
    const kit::Dict reread = kit::UserDefaults::standard().storedValues();
    for (const auto& [key, value] : stored)
        if (!(reread[key] == value)) return "the stored setting \"" + key + "\" changed on relaunch";
    std::string whyNot;
    launched = launch(home, whyNot);
    if (!launched) return "the relaunch failed: " + whyNot;
    if (!kit::driver::FrontScreen::current().controller()) return "the relaunch shows no screen";
    if (kit::Keychain::shared().read(kKeychainService, kSessionTokenAccount) != session)
        return "the login was not kept on relaunch";
    return "";
}

}  // namespace

RunReport run(const RunOptions& options) {
    RunReport report;
    const double started = kit::Clock::realSeconds();
    std::error_code ignored;
    std::filesystem::remove_all(options.home, ignored);
    const std::function<void(std::string)> remember = [&](std::string line) {
        report.lastSteps.push_back(std::move(line));
        while (report.lastSteps.size() > options.keptSteps) report.lastSteps.pop_front();
    };

    std::string whyNot;
    auto launched = launch(options.home, whyNot);
    if (!launched) {
        report.failure = "the launch failed: " + whyNot;
        return report;
    }
    {
        ItemIdWatch ids;
        RequestOwners owners;
        FaultLayer faults(
            options.seed, options.faultPercent,
            [&](Fault fault, const kit::URLRequest& request) {
                ++report.faults[faultName(fault)];
                remember("# fault " + std::string(faultName(fault)) + ": " + request.method + " " + request.url.path());
            },
            [&](const kit::URLRequest& request) {
                owners.started(request);
                return ids.sent(request);
            });
        Random random(options.seed);
        Actions actions;
        Watchdog watchdog(kLongestStep);
        report.screens.insert(frontScreenName());
        for (int step = 1; step <= options.steps && report.clean(); ++step) {
            const std::string line = actions.next(random);
            remember(line);
            report.steps = step;
            report.failure = "step " + std::to_string(step) + " (" + line + ") did not finish within " +
                             std::to_string(static_cast<int>(kLongestStep)) + " s of real time";
            watchdog.arm(replayScript(options, report));
            report.failure.clear();
            const double clockBefore = kit::Clock::now();
            ids.stepStarts(line);
            owners.stepStarts();
            device::Outcome outcome = device::runCommand(line);
            kit::driver::Result settled = outcome.result ? device::settle() : kit::driver::Result::success();
            owners.stepEnds();
            std::string failure =
                settled ? checkStep(kit::Clock::now() > clockBefore, owners, remember) : settled.error;
            ids.stepEnds();
            if (failure.empty()) failure = ids.failure();
            watchdog.disarm();
            if (!failure.empty())
                report.failure =
                    "step " + std::to_string(step) + " (" + line + ") on " + frontScreenName() + ": " + failure;
            report.screens.insert(frontScreenName());
            if (report.clean() && options.afterStep) options.afterStep(step, line);
        }
    }
    if (report.clean())
        if (auto relaunch = checkRelaunch(launched, options.home); !relaunch.empty())
            report.failure = "after " + std::to_string(report.steps) + " steps: " + relaunch;
    launched.reset();
    report.seconds = kit::Clock::realSeconds() - started;
    return report;
}

std::string replayScript(const RunOptions& options, const RunReport& report) {
    std::string script = "# monkey seed " + std::to_string(options.seed) + ", " + std::to_string(report.steps) +
                         " steps: " + report.failure + "\n# the last " + std::to_string(report.lastSteps.size()) +
                         " lines; the faults are the service's, as the monkey met them\n";
    for (const auto& line : report.lastSteps) script += line + "\n";
    return script;
}

}  // namespace monkey
