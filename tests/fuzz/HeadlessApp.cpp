#include "HeadlessApp.h"

#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "ui/AlertView.h"
#include "ui/Animation.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace fuzz {
namespace {

// A scheme the connection refuses on the next turn of the loop, before any lookup or socket.
constexpr const char* kUnreachableService = "fuzz-offline://service";

// Lets the work under way run out, animations included: the completion of an animated push, pop,
// presentation or fade holds its screen until it runs, and the clock of the target never moves.
void runOut() {
    kit::driver::runUntilIdle();
    kit::finishAnimations();
    kit::driver::runUntilIdle();
}

void popToRoot(const std::shared_ptr<kit::ViewController>& controller) {
    if (auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(controller))
        navigation->popToRootViewController(false);
}

}  // namespace

std::shared_ptr<AppDelegate> launchApplication() {
    static std::shared_ptr<AppDelegate> app = [] {
        useSandbox();
        AppSettings::shared().load();
        AppSettings::shared().set("api_base_url", kUnreachableService);
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
        kit::Application& application = kit::Application::shared();
        application.setURLSchemes({"tavelin"});
        application.onExit = [](int) {};  // a link that ends the process only records it here
        auto delegate = AppDelegate::create();
        application.launch(delegate);
        settle();
        return delegate;
    }();
    return app;
}

void checkLeaksAtExit(int* argc, char*** argv) {
    static std::vector<char*> arguments;
    static char flag[] = "-detect_leaks=0";
    arguments.assign(*argv, *argv + *argc);
    for (char* argument : arguments)
        if (std::string_view(argument).starts_with("-detect_leaks=")) return;
    arguments.push_back(flag);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size() - 1);
    *argv = arguments.data();
}

void settle() {
    runOut();
    for (const auto& alert : kit::AlertView::shownAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    auto app = AppDelegate::shared();
    if (!app) return;
    popToRoot(app->navigationController());
    for (const auto& tab : app->tabBarController()->viewControllers()) popToRoot(tab);
    runOut();
    kit::ServiceLog::reset();  // what the stand-in services were asked, kept for tests only
}

}  // namespace fuzz
