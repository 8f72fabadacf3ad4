/*
 * Canvas draws with Cairo into an ARGB32 image surface sized from the area and scale, with the
 * context scaled and translated so callers work in the area's points; picture() turns the
 * premultiplied pixels back into a straight-alpha RGBA Image. Two thread-local caches serve
 * repeated drawing: a destroyed canvas's surface becomes the spare for the next canvas of the same
 * pixel size, and pictures drawn smaller than they are get shrunk once and kept in a recently-used
 * list. Within one canvas, each Image is turned into a Cairo surface once in pictures_, and the
 * destructor frees those surfaces.
 */
#include "ui/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "ui/Image.h"
#include "ui/ShownText.h"

namespace kit {
namespace {

// Points become whole device pixels, rounded and never below 1: 320 points at scale 2 give 640,
// and 0.2 points at scale 1 round to 0 and become 1.
int pixels(double points, double scale) { return std::max(1, static_cast<int>(std::lround(points * scale))); }

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    // Rounds to nearest: channel 255 at alpha 128 gives (32640+127)/255 = 128.
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

std::uint8_t unpremultiplied(std::uint8_t channel, std::uint8_t alpha) {
    if (alpha == 0xFF) return channel;  // most of a screen: no division
    // Rounds and caps at 255: channel 128 at alpha 128 gives (32640+64)/128 = 255.
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

// The pixels of the last canvas of this thread, kept for the next one of the same size: a screen
// drawn again and again then writes into memory it has, not into fresh pages.
struct SpareSurface {
    cairo_surface_t* surface = nullptr;
    ~SpareSurface() { cairo_surface_destroy(surface); }
};
thread_local SpareSurface spare;

cairo_surface_t* takeSurface(int width, int height) {
    cairo_surface_t* surface = std::exchange(spare.surface, nullptr);
    if (surface && cairo_image_surface_get_width(surface) == width && cairo_image_surface_get_height(surface) == height) {
        cairo_t* cr = cairo_create(surface);
        // A reused surface still holds the previous canvas's pixels; CLEAR makes it fully
        // transparent, as a new surface is.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        return surface;
    }
    // A spare of another size is dropped; destroying a null surface does nothing.
    cairo_surface_destroy(surface);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// Pictures drawn smaller than they are, each averaged once for its drawn size as Image::resized
// averages it, so that a screen drawn again and again shrinks a picture once. This thread's, as the
// spare surface is; the most recently drawn first, and the least recently drawn dropped past
// kShrunkPictures entries or kShrunkPixels pixels in all. An entry whose picture is gone is dropped
// when next looked over.
struct Shrunk {
    std::weak_ptr<const Image> source;
    std::shared_ptr<const Image> picture;
};
constexpr std::size_t kShrunkPictures = 32;
constexpr std::size_t kShrunkPixels = 4 * 640 * 1136;  // four of the tallest screen
thread_local std::list<Shrunk> shrunkPictures;
thread_local std::size_t shrinks = 0;

std::shared_ptr<const Image> shrunk(const std::shared_ptr<const Image>& source, int width, int height) {
    std::size_t pixels = 0;
    // A single pass both looks for a match and totals the pixels of the entries it keeps, and it
    // drops entries whose source has been released.
    for (auto entry = shrunkPictures.begin(); entry != shrunkPictures.end();) {
        const auto held = entry->source.lock();
        if (!held) {
            entry = shrunkPictures.erase(entry);
            continue;
        }
        if (held == source && entry->picture->width() == width && entry->picture->height() == height) {
            // A hit moves to the front and becomes the most recently drawn.
            shrunkPictures.splice(shrunkPictures.begin(), shrunkPictures, entry);
            return entry->picture;
        }
        pixels += static_cast<std::size_t>(entry->picture->width()) * entry->picture->height();
        ++entry;
    }
    auto picture = source->resized(width, height);
    ++shrinks;
    // When resizing fails, the full picture is drawn and nothing is cached, but the count still
    // rises.
    if (!picture) return source;
    pixels += static_cast<std::size_t>(width) * height;
    shrunkPictures.push_front({source, picture});
    // The new entry at the front is never evicted, even when it alone exceeds kShrunkPixels.
    while (shrunkPictures.size() > 1 && (shrunkPictures.size() > kShrunkPictures || pixels > kShrunkPixels)) {
        const Image& last = *shrunkPictures.back().picture;
        pixels -= static_cast<std::size_t>(last.width()) * last.height();
        shrunkPictures.pop_back();
    }
    return picture;
}

}  // namespace

// A scale that is zero, negative, NaN or infinite falls back to 1.
Canvas::Canvas(Rect area, double scale) : scale_(scale > 0 && std::isfinite(scale) ? scale : 1) {
    surface_ = takeSurface(pixels(area.width(), scale_), pixels(area.height(), scale_));
    cr_ = cairo_create(surface_);
    // Scaling before translating applies the offset in points: area origin (10, 20) at scale 2
    // maps to device pixel (0, 0).
    cairo_scale(cr_, scale_, scale_);
    cairo_translate(cr_, -area.x(), -area.y());
}

Canvas::~Canvas() {
    for (auto& [image, surface] : pictures_) cairo_surface_destroy(surface);
    cairo_destroy(cr_);
    // The finished surface becomes this thread's spare, and any spare already there is destroyed.
    cairo_surface_destroy(std::exchange(spare.surface, surface_));
}

std::shared_ptr<const Image> Canvas::picture() const {
    cairo_surface_flush(surface_);
    const int width = cairo_image_surface_get_width(surface_);
    const int height = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which can be more than width*4; each 32-bit pixel holds
        // alpha in its top byte, then red, green and blue.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* out = &rgba[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t pixel = row[x];
            const auto alpha = static_cast<std::uint8_t>(pixel >> 24);
            out[0] = unpremultiplied(static_cast<std::uint8_t>(pixel >> 16), alpha);
            out[1] = unpremultiplied(static_cast<std::uint8_t>(pixel >> 8), alpha);
            out[2] = unpremultiplied(static_cast<std::uint8_t>(pixel), alpha);
            out[3] = alpha;
        }
    }
    return Image::create(width, height, std::move(rgba));
}

void Canvas::save() { cairo_save(cr_); }
void Canvas::restore() { cairo_restore(cr_); }
void Canvas::translate(Point offset) { cairo_translate(cr_, offset.x, offset.y); }

void Canvas::clip(Rect rect, double radius) {
    pathRect(rect, radius);
    cairo_clip(cr_);
}

bool Canvas::showsNothingOf(Rect rect) const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    return !rect.intersects(Rect(x1, y1, x2 - x1, y2 - y1));
}

void Canvas::beginGroup() { cairo_push_group(cr_); }

void Canvas::endGroup(double alpha) {
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
}

void Canvas::setColor(const Color& color) {
    // A pattern colour with a non-empty picture tiles that picture, scaled by its scale; the
    // pattern is released once set, because the context keeps its own reference.
    if (color.pattern && color.pattern->width() > 0) {
        cairo_pattern_t* tiles = cairo_pattern_create_for_surface(surfaceOf(color.pattern));
        cairo_pattern_set_extend(tiles, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, color.pattern->scale(), color.pattern->scale());
        cairo_pattern_set_matrix(tiles, &matrix);
        cairo_set_source(cr_, tiles);
        cairo_pattern_destroy(tiles);
        return;
    }
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
}

void Canvas::pathRect(Rect rect, double radius) {
    // The radius is capped at half the shorter side: a 10 by 6 rect with radius 5 gets 3.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    constexpr double kQuarter = M_PI / 2;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, rect.maxX() - radius, rect.minY() + radius, radius, -kQuarter, 0);
    cairo_arc(cr_, rect.maxX() - radius, rect.maxY() - radius, radius, 0, kQuarter);
    cairo_arc(cr_, rect.minX() + radius, rect.maxY() - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr_, rect.minX() + radius, rect.minY() + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr_);
}

void Canvas::fill(Rect rect, const Color& color, double radius) {
    // Empty rects and fully transparent plain colours draw nothing; a pattern is drawn whatever
    // its alpha.
    if (rect.width() <= 0 || rect.height() <= 0 || (color.alpha <= 0 && !color.pattern)) return;
    pathRect(rect, radius);
    setColor(color);
    cairo_fill(cr_);
}

void Canvas::stroke(Rect rect, const Color& color, double width, double radius) {
    if (width <= 0 || color.alpha <= 0) return;
    const double half = width / 2;
    // The path is inset by half the line width so that the whole stroke stays inside rect, and the
    // corner radius shrinks by the same amount.
    const Rect inside(rect.x() + half, rect.y() + half, rect.width() - width, rect.height() - width);
    if (inside.width() < 0 || inside.height() < 0) return;
    pathRect(inside, std::max(0.0, radius - half));
    setColor(color);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::fillEllipse(Rect rect, const Color& color) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, rect.midX(), rect.midY());
    // The unit circle is built under a scaled matrix that is restored before filling, so the path
    // keeps the ellipse's shape while the fill itself is not scaled.
    cairo_scale(cr_, rect.width() / 2, rect.height() / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    setColor(color);
    cairo_fill(cr_);
}

void Canvas::line(Point from, Point to, const Color& color, double width) {
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    setColor(color);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

cairo_surface_t* Canvas::surfaceOf(const std::shared_ptr<const Image>& picture) {
    // Keyed by the shared pointer, so an Image drawn many times on one canvas is converted only
    // once.
    if (auto found = pictures_.find(picture); found != pictures_.end()) return found->second;
    const Image& image = *picture;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint8_t* in = image.rgba().data();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width(); ++x, in += 4) {
            const std::uint8_t alpha = in[3];
            row[x] = (std::uint32_t{alpha} << 24) | (std::uint32_t{premultiplied(in[0], alpha)} << 16) |
                     (std::uint32_t{premultiplied(in[1], alpha)} << 8) | premultiplied(in[2], alpha);
        }
    }
    cairo_surface_mark_dirty(surface);
    pictures_.emplace(picture, surface);
    return surface;
}

void Canvas::image(const std::shared_ptr<const Image>& whole, Rect rect) {
    if (!whole) return;
    if (whole->width() <= 0 || whole->height() <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
    // The rect's sides in the surface's pixels: a side drawn shorter than the picture's is averaged
    // to that length first, and Cairo's filter is left only to grow a side or to place the pixels.
    double drawnWidth = rect.width();
    double drawnHeight = rect.height();
    double none = 0;
    cairo_user_to_device_distance(cr_, &drawnWidth, &none);
    none = 0;
    cairo_user_to_device_distance(cr_, &none, &drawnHeight);
    // A side keeps its full length when it is drawn over at least that many device pixels;
    // otherwise it becomes the rounded drawn length, at least 1. A 100-pixel side drawn over 50.4
    // device pixels becomes 50, while one drawn over 150 stays 100.
    const auto side = [](double drawn, int length) {
        const double pixels = std::abs(drawn);
        return pixels < length ? std::max(1, static_cast<int>(std::lround(pixels))) : length;
    };
    const int width = side(drawnWidth, whole->width());
    const int height = side(drawnHeight, whole->height());
    const auto picture = width < whole->width() || height < whole->height() ? shrunk(whole, width, height) : whole;
    const Image& image = *picture;
    cairo_save(cr_);
    cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr_);
    cairo_translate(cr_, rect.x(), rect.y());
    // Maps the chosen picture, full or shrunk, exactly onto rect; PAD extends the edge pixels so
    // that filtering at the border does not fade to transparent.
    cairo_scale(cr_, rect.width() / image.width(), rect.height() / image.height());
    cairo_set_source_surface(cr_, surfaceOf(picture), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::text(std::string_view text, Rect box, const TextStyle& style) {
    if (text.empty() || box.width() <= 0 || box.height() <= 0 || style.color.alpha <= 0) return;
    // Text whose box lies wholly outside the clip is not laid out at all.
    if (showsNothingOf(box)) return;
    const bool oneLine = style.lines == 1;
    const ShownText shown(text, style.font, box.size, style.lines, style.mode, style.alignment);
    const Size size = shown.logicalSize();
    const double width = size.width;
    const double height = size.height;

    double x = box.x();
    // Only single lines are placed horizontally here; ShownText receives the alignment for
    // multi-line text.
    if (oneLine && style.alignment == TextAlignment::Center) x += (box.width() - width) / 2;
    if (oneLine && style.alignment == TextAlignment::Right) x += box.width() - width;
    // With centreVertically, a 10-high line in a 14-high box starts 2 down, while a 20-high line
    // starts 6 above the box and the clip below cuts off that part.
    double y = box.y();
    // Lines are centred; a line taller than the box keeps its descent whole and loses the rest off
    // its top, the room a font keeps above its capitals.
    if (style.centreVertically) y += height < box.height() ? (box.height() - height) / 2 : box.height() - height;

    cairo_save(cr_);
    cairo_rectangle(cr_, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cr_);
    setColor(style.color);
    cairo_move_to(cr_, x, y);
    shown.draw(cr_);
    cairo_restore(cr_);
}

// Counts every shrink tried on this thread, failed ones included, but none served from the list.
std::size_t pictureShrinkCount() { return shrinks; }

}  // namespace kit
