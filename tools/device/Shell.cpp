/*
 * Runs the command loop over the launched application. runShell reads lines and hands each to
 * runCommand. It then lets the work settle and prints either the command's text or the screen, and
 * may save a picture. settle drains the run loop, finishes animations and drains again.
 * printScreen shares a browser-line count with the loop, so each browser line is printed once.
 */
#include "Shell.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "Commands.h"
#include "Shots.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "ui/Animation.h"
#include "ui/Application.h"

namespace device {
namespace {

// The screen as text or JSON. In text, a "browser:" line shows once, on the screen after the
// application sent the browser there: `browserShown` counts those already printed.
void printScreen(std::ostream& out, bool json, std::size_t& browserShown) {
    if (json) {
        out << kit::driver::dumpJSON(false) << '\n' << std::flush;
        return;
    }
    // Example: browserShown is 1 and the dump has two browser lines. The first is skipped and the
    // second is printed, then the count becomes 2. If a later dump has fewer such lines, the count
    // drops, and later ones show again.
    std::istringstream screen(kit::driver::dumpText());
    std::size_t browser = 0;
    for (std::string line; std::getline(screen, line);)
        if (!line.starts_with("browser: ") || ++browser > browserShown) out << line << '\n';
    browserShown = browser;
    out << std::flush;
}

bool skipped(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

bool applicationExited() { return kit::Application::shared().exitStatus().has_value(); }

// The screen saved as the folder's `number`th picture; false, saying why, when it could not be.
bool saveShot(const ShellOptions& options, int number, std::string_view command, std::ostream& out,
              std::ostream& err) {
    // With no picture folder, saving counts as success.
    if (options.shots.empty()) return true;
    const auto saved = saveScreen(options.shots / shotFileName(number, command));
    if (saved) return true;
    out << std::flush;
    err << "error: " << saved.error << std::endl;
    return false;
}

}  // namespace

kit::driver::Result settle() {
    // Finishing animations can start new work, so the run loop is drained both before and after
    // them.
    if (auto idle = kit::driver::runUntilIdle(); !idle) return idle;
    kit::finishAnimations();
    return kit::driver::runUntilIdle();
}

int runShell(std::istream& in, std::ostream& out, std::ostream& err, const ShellOptions& options) {
    int failures = 0;
    std::size_t browserShown = 0;
    printScreen(out, options.json, browserShown);
    if (!saveShot(options, 0, "launch", out, err)) ++failures;
    std::string line;
    int commands = 0;
    // `number` counts every line read, skipped ones included, so "<source>:<number>" matches the
    // script's line. `commands` counts only commands run, for the picture numbers.
    for (int number = 1;; ++number) {
        if (options.prompt) out << "> " << std::flush;
        if (options.awaitInput) options.awaitInput();
        if (!std::getline(in, line)) break;
        // A trailing carriage return is dropped so lines from files with CRLF endings read like
        // any other.
        if (line.ends_with('\r')) line.pop_back();
        if (skipped(line)) continue;
        if (options.echo) out << "> " << line << '\n';

        Outcome outcome = runCommand(line);
        const auto tell = [&](std::string_view kind, const std::string& message) {
            out << std::flush;
            if (!options.source.empty()) err << options.source << ':' << number << ": ";
            err << kind << ": " << message << std::endl;
        };
        // A warning is only told for a command that succeeded. If settling then fails, the failure
        // replaces the command's result.
        if (outcome.result && !outcome.result.warning.empty()) tell("warning", outcome.result.warning);
        if (outcome.result) outcome.result = settle();
        if (!outcome.result) {
            ++failures;
            tell("error", outcome.result.error);
        } else if (outcome.quit) {
            // Quit leaves before a picture is saved, so it never gets one.
            break;
        } else if (!outcome.text.empty()) {
            out << outcome.text << std::flush;
        } else {
            printScreen(out, options.json, browserShown);
        }
        if (!saveShot(options, ++commands, line, out, err)) ++failures;
        if (applicationExited()) break;
    }
    // At the end of terminal input, a newline ends the dangling prompt.
    if (options.prompt && in.eof()) out << '\n';
    return failures;
}

}  // namespace device
