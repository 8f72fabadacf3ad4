/*
 * Backs an open-in controller. Each controller takes its type from its file's extension and looks
 * up the applications it offers in a process-wide table from type to application names. It records
 * itself as the one controller whose menu is up through a shared weak pointer. Presenting the menu
 * needs a non-empty list; openIn and dismissMenu close it first and then tell the delegate. A
 * preview asks the delegate for a view controller and holds it weakly.
 */
#include "ui/DocumentInteractionController.h"

#include <algorithm>
#include <map>

#include "foundation/AsciiCase.h"

namespace kit {

namespace {

// A function-local static, created on first use and shared by every controller until
// resetApplications clears it.
std::map<std::string, std::vector<std::string>>& applicationsByType() {
    static std::map<std::string, std::vector<std::string>> apps;
    return apps;
}

// Weak, so the record never keeps a controller alive; once its last owner drops it, menuShown()
// yields null.
std::weak_ptr<DocumentInteractionController>& shownMenu() {
    static std::weak_ptr<DocumentInteractionController> menu;
    return menu;
}

std::string typeForExtension(const std::filesystem::path& file) {
    // Lowercased first, so "PHOTO.JPG" maps like ".jpg"; a file with no extension gives "" and
    // falls to the default.
    const std::string ext = asciiLowercase(file.extension().string());
    if (ext == ".png") return "public.png";
    if (ext == ".jpg" || ext == ".jpeg") return "public.jpeg";
    if (ext == ".igo") return "com.instagram.exclusivegram";
    if (ext == ".ig") return "com.instagram.photo";
    return "public.data";
}

}  // namespace

DocumentInteractionController::DocumentInteractionController(std::filesystem::path file)
    : file_(std::move(file)), uti_(typeForExtension(file_)), name_(file_.filename().string()) {}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::create(std::filesystem::path file) {
    return std::make_shared<DocumentInteractionController>(std::move(file));
}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::create(const URL& fileURL) {
    if (fileURL.scheme() != "file") return nullptr;
    return create(std::filesystem::path(fileURL.path()));
}

void DocumentInteractionController::setApplicationsForType(const std::string& uti,
                                                           std::vector<std::string> applications) {
    // Replaces any earlier list for the type rather than merging; an empty list stops the menu
    // from being presented for that type.
    applicationsByType()[uti] = std::move(applications);
}

void DocumentInteractionController::resetApplications() {
    applicationsByType().clear();
    shownMenu().reset();
}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::menuShown() {
    return shownMenu().lock();
}

std::vector<std::string> DocumentInteractionController::menuApplications() const {
    // Looked up on each call by the current uti_, so setUTI after creation changes what the menu
    // offers.
    auto it = applicationsByType().find(uti_);
    return it == applicationsByType().end() ? std::vector<std::string>{} : it->second;
}

bool DocumentInteractionController::presentOpenInMenuFromRect(Rect rect, const std::shared_ptr<View>& view,
                                                              bool /*animated*/) {
    // With nothing to offer, the rect and view stay as they were.
    if (menuApplications().empty()) return false;
    menuRect_ = rect;
    menuView_ = view;
    // Taking the slot displaces another controller's menu without any callback to it; its
    // isMenuShown turns false.
    shownMenu() = weakSelf<DocumentInteractionController>();
    return true;
}

// An expired record locks to null, which never equals this.
bool DocumentInteractionController::isMenuShown() const { return shownMenu().lock().get() == this; }

bool DocumentInteractionController::closeMenu() {
    if (!isMenuShown()) return false;
    shownMenu().reset();
    return true;
}

bool DocumentInteractionController::openIn(const std::string& application) {
    const auto apps = menuApplications();
    // The name must match an offered entry exactly.
    if (!isMenuShown() || std::find(apps.begin(), apps.end(), application) == apps.end()) return false;
    // Keeps this alive through the callbacks even if a delegate drops its last reference.
    auto keep = strongSelf<DocumentInteractionController>();
    // Closed before the callbacks, so the delegate already sees isMenuShown() false.
    closeMenu();
    sentTo_ = application;
    if (auto d = delegate()) {
        d->documentInteractionControllerWillBeginSendingToApplication(*this, application);
        d->documentInteractionControllerDidDismissOpenInMenu(*this);
        d->documentInteractionControllerDidEndSendingToApplication(*this, application);
    }
    return true;
}

void DocumentInteractionController::dismissMenu() {
    auto keep = strongSelf<DocumentInteractionController>();
    // Only the dismissal of a shown menu is reported; a second call does nothing.
    if (!closeMenu()) return;
    if (auto d = delegate()) d->documentInteractionControllerDidDismissOpenInMenu(*this);
}

bool DocumentInteractionController::presentPreviewAnimated(bool /*animated*/) {
    auto d = delegate();
    // No delegate, or a null answer, counts as failure and also clears any earlier preview.
    auto controller = d ? d->documentInteractionControllerViewControllerForPreview(*this) : nullptr;
    preview_ = controller;
    return controller != nullptr;
}

void DocumentInteractionController::dismissPreview() {
    // Nothing is on screen, so no did-end callback is sent.
    if (preview_.expired()) return;
    auto keep = strongSelf<DocumentInteractionController>();
    preview_.reset();
    if (auto d = delegate()) d->documentInteractionControllerDidEndPreview(*this);
}

}  // namespace kit
