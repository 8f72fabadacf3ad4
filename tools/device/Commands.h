#pragma once
// The device shell's commands: one table of name → handler, each acting through the platform
// driver on the front screen or on the application. A command that cannot be done (an unknown
// name, words that do not fit its usage, a view that is not on screen) fails with one line
// saying why and changes nothing. Commands only act; letting the application's work finish and
// printing the screen are the shell's.
#include <string>
#include <string_view>

#include "driver/Result.h"

namespace device {

struct Outcome {
    Outcome(kit::driver::Result r = {}) : result(std::move(r)) {}  // most commands only act

    kit::driver::Result result;
    bool quit = false;
    std::string text;  // printed in place of the screen (help)
};

Outcome runCommand(std::string_view line);

// One line per command: its usage and what it does.
std::string helpText();

}  // namespace device
