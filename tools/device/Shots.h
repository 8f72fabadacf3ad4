#pragma once
// Pictures of the screen as it stands (kit::drawScreen), saved as PNG files: the `shot` command's
// and, with --shots DIR, one after every command of a session, numbered, with the command in the
// file's name.
#include <filesystem>
#include <string>
#include <string_view>

#include "driver/Result.h"

namespace device {

// Saves the screen to `path`, making its folders; a failure says which file could not be written.
kit::driver::Result saveScreen(const std::filesystem::path& path);

// "007-tap_2.png" for the 7th command "tap #2": the number in three digits or more, then the
// command's letters and digits, its other characters as single underscores, at most 40 of them.
std::string shotFileName(int number, std::string_view command);

}  // namespace device
