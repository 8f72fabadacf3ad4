#pragma once
// The device shell's loop over a launched application: it prints the front screen, then reads
// command lines until "quit", the end of the input, or the application exits. After each command
// (Commands.h) the main run loop runs until idle, so the transfers and work it started finish,
// and its screen transitions are run to their end (kit::finishAnimations) without moving the
// clock; then the screen is printed again; a failed command prints one line saying why instead, and the
// loop goes on. A command that chose one of several views (a tap by a tag that several carry) says
// which, as a warning, before its screen. Blank lines and lines starting with '#' are skipped. With a folder for pictures,
// the screen is saved there at launch ("000-launch.png") and after every command but "quit"
// (Shots.h), whether it failed or not.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "driver/Result.h"

namespace device {

struct ShellOptions {
    bool json = false;    // the screen as one line of JSON
    bool prompt = false;  // "> " before each line (input from a terminal)
    bool echo = false;    // each command written as "> command" before what it prints
    std::string source;   // a failed line is named "<source>:<line>"; empty: not named
    std::filesystem::path shots;  // the folder for the pictures; empty: none are saved
    // Called before each line is read: may let background work go on until input is there.
    std::function<void()> awaitInput = {};
};

// A command's work run to its end: its transfers, then its screen transitions and the work they
// start, without moving the clock.
kit::driver::Result settle();

// The screen and the outcomes go to `out`, failures and warnings to `err`. Returns how many commands failed.
int runShell(std::istream& in, std::ostream& out, std::ostream& err, const ShellOptions& options);

}  // namespace device
