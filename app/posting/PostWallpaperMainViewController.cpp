/*
 * Narrows the base form's preview for tall wallpapers once the base view has loaded.
 */
#include "posting/PostWallpaperMainViewController.h"

#include "core/ui/IconImage.h"

void PostWallpaperMainViewController::viewDidLoad() {
    PostFormViewController::viewDidLoad();
    // Only a 1136-high picture passes; edits pass 0.
    if (postHeightCheck_ > 960) preview()->setFrame(kit::Rect(135, 3, 51, 91));
}
