/*
 * Takes decoded rows either straight into pixels_ (block 1) or, when a box asks for fewer pixels,
 * into alpha-weighted sums over square blocks of block_ pixels, writing one output row each time
 * block_ rows have been added. begin must come first because it sets every size. Rows then arrive
 * through row() and addRow(), or through allRows() and addAllRows(). finish hands over the result,
 * resizing the block grid to the covering size when the two differ.
 */
#include "ui/RowReduction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/Image.h"
#include "ui/PictureBounds.h"

namespace kit {
namespace {

static_assert(static_cast<std::uint64_t>(kLargestPicturePixels) * 255 * 255 < (std::uint64_t{1} << 38),
              "a block's sums stay far within 64 bits");

// num / den rounded half up.
std::uint8_t rounded(std::uint64_t num, std::uint64_t den) {
    // Adding half the divisor before dividing rounds to nearest with halves up: 5 / 2 gives (10 +
    // 2) / 4 = 3.
    return static_cast<std::uint8_t>((2 * num + den) / (2 * den));
}

}  // namespace

void RowReduction::begin(int width, int height) {
    width_ = toWidth_ = width;
    height_ = toHeight_ = height;
    block_ = 1;
    added_ = 0;
    if (box_) {
        // The larger ratio keeps both sides at or above the box: a 2048 x 1024 picture for a 512 x
        // 128 box gives max(0.25, 0.125) = 0.25, so the covering size is 512 x 256.
        const double ratio =
            std::max(static_cast<double>(box_->width) / width, static_cast<double>(box_->height) / height);
        if (ratio < 1) {
            toWidth_ = std::clamp(static_cast<int>(std::ceil(width * ratio)), 1, width);
            toHeight_ = std::clamp(static_cast<int>(std::ceil(height * ratio)), 1, height);
            // The block is the largest whole factor both sides can shrink by without going under
            // the covering size; in the 2048 x 1024 case it is min(4, 4) = 4, so finish needs no
            // resize.
            block_ = std::max(std::min(width / toWidth_, height / toHeight_), 1);
        }
    }
    pixels_.assign(static_cast<std::size_t>(width / block_) * (height / block_) * 4, 0);
    if (block_ > 1) {
        row_.assign(static_cast<std::size_t>(width) * 4, 0);
        sums_.assign(static_cast<std::size_t>(width / block_) * 4, 0);
    }
}

std::uint8_t* RowReduction::row() {
    // Kept whole, a row is written in its place.
    if (block_ == 1) return &pixels_[static_cast<std::size_t>(std::min(added_, height_ - 1)) * width_ * 4];
    return row_.data();
}

void RowReduction::addRow() {
    if (block_ == 1) {
        ++added_;
        return;
    }
    addRow(row_.data());
}

std::uint8_t* RowReduction::allRows() {
    all_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    return all_.data();
}

void RowReduction::addAllRows() {
    if (block_ == 1) {
        pixels_ = std::move(all_);
        // The full buffer becomes the result without copying, and every row counts as added.
        added_ = height_;
    } else {
        for (int y = 0; y < height_; ++y) addRow(&all_[static_cast<std::size_t>(y) * width_ * 4]);
    }
    all_ = {};
}

void RowReduction::addRow(const std::uint8_t* row) {
    const int blockWidth = width_ / block_;
    const int blockHeight = height_ / block_;
    const int y = added_++;
    // Rows past the last whole block are counted but not summed: with block 2, a 1001-high picture
    // keeps 500 block rows and drops row 1000.
    if (y >= blockHeight * block_) return;
    for (int bx = 0; bx < blockWidth; ++bx) {
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(bx) * 4];
        // Only the first blockWidth * block_ pixels of a row are read, so leftover columns on the
        // right are dropped just as the last rows are.
        const std::uint8_t* pixel = &row[static_cast<std::size_t>(bx) * block_ * 4];
        for (int i = 0; i < block_; ++i, pixel += 4) {
            const unsigned alpha = pixel[3];
            for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * alpha;
            sum[3] += alpha;
        }
    }
    // A block row is written only after its last source row; the sums are then cleared for the
    // next one.
    if ((y + 1) % block_ != 0) return;
    const std::uint64_t count = static_cast<std::uint64_t>(block_) * block_;
    std::uint8_t* out = &pixels_[static_cast<std::size_t>(y / block_) * blockWidth * 4];
    for (std::size_t at = 0; at < sums_.size(); at += 4, out += 4) {
        const std::uint64_t* sum = &sums_[at];
        // Alpha is the plain average over all block_ * block_ pixels, and colour is the weighted
        // sum divided by the alpha sum: a 2 x 2 block with one opaque pure-red pixel and three
        // transparent ones gives alpha (510 + 4) / 8 = 64 and red 255.
        out[3] = rounded(sum[3], count);
        for (int c = 0; c < 3; ++c) out[c] = out[3] == 0 ? 0 : rounded(sum[c], sum[3]);
    }
    std::fill(sums_.begin(), sums_.end(), 0);
}

std::vector<std::uint8_t> RowReduction::finish(int& width, int& height) {
    width = width_ / block_;
    height = height_ / block_;
    row_ = {};
    sums_ = {};
    // When the block grid already has the covering size, the pixels are moved out as they are;
    // otherwise they pass through Image::resized.
    if (width == toWidth_ && height == toHeight_) return std::move(pixels_);
    const auto averaged = Image::create(width, height, std::move(pixels_));
    const auto reduced = averaged->resized(toWidth_, toHeight_);
    width = toWidth_;
    height = toHeight_;
    return reduced->rgba();
}

}  // namespace kit
