#pragma once
// The overlays that thumbnails draw over their picture, each made hidden and shown by its
// thumbnail's setter: the gloss of an icon ("post_icon_gross.png" over the whole thumbnail) and
// the "for you" badge of a wallpaper ("foryouicon_2@2x.png", 41 × 25 at x = width - 35, y = -6,
// sticking out above the top edge).
#include <memory>

#include "foundation/Geometry.h"

namespace kit {
class ImageView;
}

std::shared_ptr<kit::ImageView> makeGlossOverlay(kit::Size thumbnailSize);
std::shared_ptr<kit::ImageView> makeForYouBadge(kit::Size thumbnailSize);
