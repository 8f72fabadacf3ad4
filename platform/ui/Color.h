#pragma once
// A colour as red, green, blue and alpha from 0 to 1, or a pattern of an image.
#include <memory>

namespace kit {

class Image;

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    std::shared_ptr<const Image> pattern;  // colorWithPatternImage

    static Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a, nullptr}; }
    static Color rgb255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a, nullptr}; }
    static Color white(double w, double a) { return {w, w, w, a, nullptr}; }
    static Color black() { return rgba(0, 0, 0); }
    static Color white() { return rgba(1, 1, 1); }
    static Color clear() { return rgba(0, 0, 0, 0); }
    static Color withPattern(std::shared_ptr<const Image> image) { return {0, 0, 0, 1, std::move(image)}; }

    bool operator==(const Color&) const = default;
};

}  // namespace kit
