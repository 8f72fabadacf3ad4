#pragma once
// A drawing surface in points over a picture of pixels: fills, strokes, pictures and text, under a
// stack of translations, clips and translucent groups. The view painters draw through it
// (ViewDrawing.h). Text is laid out as it is measured (TextLayout.h) and shows the part of itself
// that its box holds, the layout that says what shows (ShownText.h).
#include <cstddef>
#include <map>
#include <memory>
#include <string_view>

#include "foundation/Geometry.h"
#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/TextAlignment.h"
#include "ui/TextMetrics.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace kit {

class Image;

struct TextStyle {
    Font font;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    int lines = 1;                 // 0: as many as the box holds
    bool centreVertically = true;  // else from the box's top
    LineBreakMode mode = LineBreakMode::TruncateTail;
};

class Canvas {
public:
    // A transparent picture of `area` (points, the origin of what is drawn at 0, 0) at `scale`
    // pixels a point. The area's size is rounded to whole pixels, at least one.
    Canvas(Rect area, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::shared_ptr<const Image> picture() const;  // what is drawn so far, as RGBA

    void save();
    void restore();
    void translate(Point offset);
    void clip(Rect rect, double radius = 0);
    bool showsNothingOf(Rect rect) const;  // the rect lies wholly outside the clip
    // Drawing between these is composed on its own, then laid down at `alpha`.
    void beginGroup();
    void endGroup(double alpha);

    void fill(Rect rect, const Color& color, double radius = 0);  // a pattern colour tiles its picture
    void stroke(Rect rect, const Color& color, double width, double radius = 0);  // inside the rect
    void fillEllipse(Rect rect, const Color& color);
    void line(Point from, Point to, const Color& color, double width);
    // Stretched into the rect; a side drawn shorter than the picture's is averaged as
    // Image::resized averages it (Resampling.h).
    void image(const std::shared_ptr<const Image>& image, Rect rect);
    // What of the text the box shows as its style cuts it (ShownText.h).
    void text(std::string_view text, Rect box, const TextStyle& style);

private:
    cairo_surface_t* surfaceOf(const std::shared_ptr<const Image>& image);
    void setColor(const Color& color);
    void pathRect(Rect rect, double radius);

    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    // The pictures drawn so far, converted once; held, so that none is freed while its surface is kept.
    std::map<std::shared_ptr<const Image>, cairo_surface_t*> pictures_;
};

// How many times this thread's canvases have averaged a picture for a size it is drawn smaller at:
// for tests that check a picture drawn again at that size is averaged no more.
std::size_t pictureShrinkCount();

}  // namespace kit
