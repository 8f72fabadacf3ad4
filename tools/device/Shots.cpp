/*
 * Draws the screen and writes it as a PNG, and builds the numbered file names the shell gives
 * these pictures.
 */
#include "Shots.h"

#include <cctype>
#include <cstdio>

#include "foundation/FileIO.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"

namespace device {

kit::driver::Result saveScreen(const std::filesystem::path& path) {
    const auto picture = kit::drawScreen();
    const kit::Data png = picture->pngData(kit::Image::PNGEncoding::Fast);  // pictures for this machine
    // An empty encoding fails the same way as a failed write.
    if (png.empty() || !kit::files::writeAtomically(path, png, false, kit::files::Durability::Unsynced))
        return kit::driver::Result::failure("cannot write the picture " + path.string());
    return kit::driver::Result::success();
}

std::string shotFileName(int number, std::string_view command) {
    constexpr std::size_t kLongest = 40;
    char digits[16];
    // "%03d" pads to three digits and widens beyond them: 7 gives "007", 1234 gives "1234".
    std::snprintf(digits, sizeof digits, "%03d", number);
    std::string words;
    for (const unsigned char c : command) {
        // The length is checked before each character, so the words stop at 40 characters.
        if (words.size() >= kLongest) break;
        if (std::isalnum(c)) {
            words += static_cast<char>(c);
        } else if (!words.empty() && words.back() != '_') {
            words += '_';
        }
    }
    while (!words.empty() && words.back() == '_') words.pop_back();
    return std::string(digits) + (words.empty() ? "" : "-" + words) + ".png";
}

}  // namespace device
