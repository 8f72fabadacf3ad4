#include "ItemIdWatch.h"

#include <algorithm>
#include <filesystem>

#include "Invariants.h"
#include "ItemIds.h"
#include "core/UVConnection.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "foundation/FileIO.h"
#include "foundation/Json.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Sandbox.h"
#include "ui/NavigationController.h"
#include "ui/ViewController.h"

namespace monkey {

struct ItemIdWatch::Screen {
    std::weak_ptr<kit::ViewController> controller;
    std::string name;
    std::set<std::string> known;
};

// A request's reply goes to the screens it was asked for: the one in front as it was sent and the
// one in front when its step ended.
struct ItemIdWatch::Asked {
    std::vector<std::weak_ptr<Screen>> owners;
    std::set<std::string> replied;

    void tell(const std::set<std::string>& ids) {
        for (const auto& owner : owners)
            if (auto screen = owner.lock()) screen->known.insert(ids.begin(), ids.end());
    }
};

namespace {

// The ids in the replies the application keeps in its caches folder.
std::set<std::string> cachedIds() {
    std::set<std::string> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kit::Sandbox::current().caches(), error)) {
        if (!entry.is_regular_file(error)) continue;
        const auto bytes = kit::files::read(entry.path());
        if (!bytes) continue;
        if (const auto archived = kit::KeyedArchive::unarchive(*bytes)) collectIds(*archived, ids);
    }
    return ids;
}

bool isHeldController(const std::shared_ptr<kit::ViewController>& controller) {
    if (!controller) return false;
    const auto held = heldControllers();
    return std::find(held.begin(), held.end(), controller) != held.end();
}

// The screens on top of the navigations the window holds other than the front's own: a tab that
// is not shown asks for its screen's content too.
std::vector<std::shared_ptr<kit::ViewController>> otherTops(const std::shared_ptr<kit::ViewController>& front) {
    std::vector<std::shared_ptr<kit::ViewController>> tops;
    const auto frontNavigation = front ? front->navigationController() : nullptr;
    for (const auto& controller : heldControllers())
        if (const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(controller);
            navigation && navigation != frontNavigation)
            if (auto top = navigation->topViewController(); top && top != front) tops.push_back(std::move(top));
    return tops;
}

std::string nameOf(const kit::ViewController* controller) {
    return controller ? kit::driver::displayName(kit::driver::className(*controller)) : std::string("(no screen)");
}

}  // namespace

ItemIdWatch::ItemIdWatch() : last_(std::make_shared<Screen>(Screen{{}, nameOf(nullptr), {}})), stepFront_(last_) {}

ItemIdWatch::~ItemIdWatch() = default;

std::shared_ptr<ItemIdWatch::Screen>& ItemIdWatch::met(const std::shared_ptr<kit::ViewController>& controller,
                                                        const Screen& opener) {
    auto& screen = screens_[controller.get()];
    if (!screen || screen->controller.lock() != controller) {
        screen = std::make_shared<Screen>(Screen{controller, nameOf(controller.get()), opener.known});
        screen->known.insert(personIds_.begin(), personIds_.end());
    }
    return screen;
}

std::shared_ptr<ItemIdWatch::Screen> ItemIdWatch::front() {
    const auto controller = kit::driver::FrontScreen::current().controller();
    if (controller) last_ = met(controller, *last_);
    return last_;
}

void ItemIdWatch::stepStarts(std::string_view line) {
    personIds_.clear();
    if (line.starts_with("open "))
        if (auto id = linkId(line.substr(5))) personIds_.insert(std::move(*id));
    stepFront_ = front();
    stepFront_->known.insert(personIds_.begin(), personIds_.end());
}

void ItemIdWatch::stepEnds() {
    const auto end = front();
    end->known.insert(personIds_.begin(), personIds_.end());
    for (const auto& asked : asked_) {
        asked->owners.push_back(end);
        end->known.insert(asked->replied.begin(), asked->replied.end());
    }
    asked_.clear();
    // Screens that came in this step without coming in front (one presented over them, a link's
    // screen pushed under an open form) were opened from the screen in front when it began.
    for (const auto& controller : heldControllers()) met(controller, *stepFront_);
    std::erase_if(screens_, [](const auto& entry) { return entry.second->controller.expired(); });
}

// What the screen in front when the step began knows counts while the window still holds it: a
// screen that is gone names nothing.
bool ItemIdWatch::knows(const std::string& id, const Screen& now) {
    if (now.known.contains(id) || personIds_.contains(id)) return true;
    if (stepFront_->known.contains(id) && isHeldController(stepFront_->controller.lock())) return true;
    if (id == std::to_string(UVConnection::instance().getUserID())) return true;
    return cachedIds().contains(id);
}

std::function<void(const kit::Data&)> ItemIdWatch::sent(const kit::URLRequest& request) {
    const auto named = namedItemIds(request);
    if (!named) return {};
    const auto now = front();
    for (const auto& [parameter, id] : *named) {
        if (!failure_.empty() || knows(id, *now)) continue;
        failure_ = request.url.path() + " names " + parameter + " " + id + ", which " + now->name +
                   (stepFront_ == now ? "" : " (or " + stepFront_->name + " before it)") +
                   " neither shows nor has asked for";
    }
    auto asked = std::make_shared<Asked>();
    asked->owners.push_back(now);
    for (const auto& top : otherTops(now->controller.lock())) asked->owners.push_back(met(top, *stepFront_));
    asked_.push_back(asked);
    return [asked](const kit::Data& body) {
        std::set<std::string> ids;
        collectIds(kit::json::parse(kit::stringFromData(body)), ids);
        asked->replied.insert(ids.begin(), ids.end());
        asked->tell(ids);
    };
}

}  // namespace monkey
