/*
 * Adds the centre tab button with its normal and selected post images.
 */
#include "core/ui/UVNavigationController.h"

#include "ui/Image.h"

void UVNavigationController::willAppearIn(const kit::ViewController& /*unused*/) {
    addCenterButtonWithImage(kit::Image::imageNamed("n_tab_post.png"), kit::Image::imageNamed("n_tab_post_selected.png"));
}
