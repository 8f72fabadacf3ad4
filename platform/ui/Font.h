#pragma once
// A font by name and point size. The system fonts are named "System" and "System-Bold".
#include <string>

namespace kit {

struct Font {
    std::string name = "System";
    double pointSize = 17;

    static Font named(std::string name, double size) { return {std::move(name), size}; }
    static Font systemFont(double size) { return {"System", size}; }
    static Font boldSystemFont(double size) { return {"System-Bold", size}; }
    bool isBold() const { return name.find("Bold") != std::string::npos; }

    bool operator==(const Font&) const = default;
};

}  // namespace kit
