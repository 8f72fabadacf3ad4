/*
 * Writes the picture's PNG into Documents, makes a document interaction controller for that file
 * and shows its open-in menu. It reports which of the three outcomes happened.
 */
#include "detail/PictureHandOver.h"

#include "core/SystemVersion.h"
#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "ui/Image.h"
#include "ui/Window.h"

PictureHandOver handOverPicture(const kit::Image& image, const std::string& fileName, kit::View& view,
                                const std::weak_ptr<kit::DocumentInteractionControllerDelegate>& delegate,
                                std::shared_ptr<kit::DocumentInteractionController>& controller) {
    const auto file = kit::Sandbox::current().documents() / fileName;
    // A failed write returns before any controller is made, leaving `controller` untouched.
    if (!kit::files::writeAtomically(file, image.pngData())) return PictureHandOver::NotWritten;
    controller = kit::DocumentInteractionController::create(file);
    controller->setDelegate(delegate);
    std::shared_ptr<kit::View> host = view.strongSelf<kit::View>();
    // Before 6.0 the view's window hosts the menu if the view has one; otherwise the view itself
    // does.
    if (!atLeastOS6())
        if (auto window = view.window()) host = window;
    return controller->presentOpenInMenuFromRect(view.frame(), host, true) ? PictureHandOver::MenuShown
                                                                           : PictureHandOver::NoApplication;
}
