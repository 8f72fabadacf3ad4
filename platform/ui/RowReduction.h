#pragma once
// A picture's pixels taken row by row as a decoder gives them (RGBA, straight alpha, top to bottom),
// kept whole or, for a box, reduced, proportions kept, to the least size that still covers it:
// blocks of whole pixels are averaged as their rows come, so that a reduced picture's whole pixels
// are never held at once, and the blocks are then resized (Image::resized) to the covering size.
// A block's colour is its average weighted by alpha (the premultiplied average divided back), so
// that a transparent pixel adds nothing to it whatever colour it stores; an opaque block's is its
// plain average, and a block whose alpha comes to 0 has colour 0. Pixels that do not pass the box
// stay as they are. Rows past the last whole block are dropped.
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/PixelBox.h"

namespace kit {

class RowReduction {
public:
    explicit RowReduction(std::optional<PixelBox> box) : box_(box) {}

    // The picture's size in pixels, before its first row: within kLargestPicturePixels
    // (PictureBounds.h), which bounds a block and so its sums.
    void begin(int width, int height);
    // Where the next row is written (width * 4 bytes), then taking it.
    std::uint8_t* row();
    void addRow();
    // For a decoder that goes over the picture more than once (an interlaced PNG): room for every
    // row, then taking them all.
    std::uint8_t* allRows();
    void addAllRows();

    int width() const { return width_; }  // the picture's, as begun
    int height() const { return height_; }
    // The pixels made, and their size.
    std::vector<std::uint8_t> finish(int& width, int& height);

private:
    void addRow(const std::uint8_t* row);

    std::optional<PixelBox> box_;
    int width_ = 0;
    int height_ = 0;
    int toWidth_ = 0;   // the size that covers the box
    int toHeight_ = 0;
    int block_ = 1;     // the side of the blocks averaged; 1 keeps every pixel
    int added_ = 0;     // rows taken
    std::vector<std::uint8_t> pixels_;  // the rows kept, or the blocks averaged
    std::vector<std::uint8_t> row_;     // the row being written, while blocks are averaged
    // A row of blocks' sums: alpha times red, green and blue, then alpha. A block holds at most
    // kLargestPicturePixels pixels, so a sum stays below 2^22 * 255 * 255 < 2^38.
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint8_t> all_;     // every row, for a decoder that needs them
};

}  // namespace kit
