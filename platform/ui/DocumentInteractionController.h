#pragma once
// "Open in": hands a file to another installed application. The file's type (UTI) is set by the
// screen or follows its extension (".png" public.png, ".jpg"/".jpeg" public.jpeg, ".igo"
// com.instagram.exclusivegram, ".ig" com.instagram.photo, else public.data). Which applications
// can open a type is a settable list (setApplicationsForType); the open-in menu is shown only when
// the list for the file's type is not empty. The person's choice is given by the driver: openIn(app)
// tells the delegate will-begin-sending, did-dismiss-menu, did-end-sending in that order;
// dismissMenu() tells did-dismiss-menu. A preview asks the delegate for the controller to show it on.
// The delegate is weak. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/URL.h"
#include "foundation/Value.h"
#include "ui/ViewController.h"

namespace kit {

class DocumentInteractionController;

class DocumentInteractionControllerDelegate {
public:
    virtual ~DocumentInteractionControllerDelegate() = default;
    virtual std::shared_ptr<ViewController> documentInteractionControllerViewControllerForPreview(
        DocumentInteractionController& /*controller*/) {
        return nullptr;
    }
    virtual void documentInteractionControllerDidEndPreview(DocumentInteractionController& /*controller*/) {}
    virtual void documentInteractionControllerWillBeginSendingToApplication(
        DocumentInteractionController& /*controller*/, const std::string& /*application*/) {}
    virtual void documentInteractionControllerDidEndSendingToApplication(
        DocumentInteractionController& /*controller*/, const std::string& /*application*/) {}
    virtual void documentInteractionControllerDidDismissOpenInMenu(DocumentInteractionController& /*controller*/) {}
};

class DocumentInteractionController : public Object {
public:
    explicit DocumentInteractionController(std::filesystem::path file);
    static std::shared_ptr<DocumentInteractionController> create(std::filesystem::path file);
    // A "file:" URL; none for any other scheme.
    static std::shared_ptr<DocumentInteractionController> create(const URL& fileURL);

    // The applications that can open files of a type, by name (e.g. "Instagram").
    static void setApplicationsForType(const std::string& uti, std::vector<std::string> applications);
    static void resetApplications();
    // The controller whose open-in menu is on screen, if any.
    static std::shared_ptr<DocumentInteractionController> menuShown();

    const std::filesystem::path& file() const { return file_; }
    const std::string& uti() const { return uti_; }
    void setUTI(std::string uti) { uti_ = std::move(uti); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const Dict& annotation() const { return annotation_; }
    void setAnnotation(Dict annotation) { annotation_ = std::move(annotation); }
    std::shared_ptr<DocumentInteractionControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<DocumentInteractionControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Shows the menu of the applications for the file's type; false (and no menu) when there are none.
    bool presentOpenInMenuFromRect(Rect rect, const std::shared_ptr<View>& view, bool animated);
    bool isMenuShown() const;
    Rect menuRect() const { return menuRect_; }
    std::shared_ptr<View> menuView() const { return menuView_.lock(); }
    std::vector<std::string> menuApplications() const;  // the applications the menu offers

    // The driver's choices. openIn() is false when the menu is not shown or does not offer `application`.
    bool openIn(const std::string& application);
    void dismissMenu();
    const std::optional<std::string>& sentToApplication() const { return sentTo_; }

    // Asks the delegate for the controller to preview on; false when it gives none.
    bool presentPreviewAnimated(bool animated);
    std::shared_ptr<ViewController> previewController() const { return preview_.lock(); }
    void dismissPreview();  // the driver closing the preview

private:
    bool closeMenu();

    std::filesystem::path file_;
    std::string uti_;
    std::string name_;
    Dict annotation_;
    std::weak_ptr<DocumentInteractionControllerDelegate> delegate_;
    Rect menuRect_;
    std::weak_ptr<View> menuView_;
    std::optional<std::string> sentTo_;
    std::weak_ptr<ViewController> preview_;
};

}  // namespace kit
