#pragma once
// Hands a picture to other applications: its PNG written atomically to the file of that name in
// Documents (replacing any earlier one), then the open-in menu for it from the view's frame, shown
// in the view from 6.0 on and in its window before.
#include <memory>
#include <string>

#include "ui/DocumentInteractionController.h"

namespace kit {
class Image;
class View;
}  // namespace kit

enum class PictureHandOver { NotWritten, NoApplication, MenuShown };

// The controller made for the file goes to `controller`, with `delegate` as its delegate.
PictureHandOver handOverPicture(const kit::Image& image, const std::string& fileName, kit::View& view,
                                const std::weak_ptr<kit::DocumentInteractionControllerDelegate>& delegate,
                                std::shared_ptr<kit::DocumentInteractionController>& controller);
