#pragma once
// A size in whole pixels, and the largest a picture is shown.

namespace kit {

struct PixelBox {
    int width = 0;
    int height = 0;
};

// The tallest screen, 640 x 1136 pixels. Pictures shown are decoded no larger than needed to cover
// where they show (Image::imageForShowing), this box at most.
inline constexpr PixelBox kScreenPixels{640, 1136};

}  // namespace kit
