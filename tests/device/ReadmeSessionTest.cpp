// The README's first session, run as a script by the built program: its commands, and every line it
// shows in the order it shows them, so the README cannot drift from what the shell prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SandboxFixture.h"

namespace device {
namespace {

// The lines of the README's "A first session" example, without the fences.
std::vector<std::string> sessionLines() {
    std::ifstream readme(TAVELIN_README);
    std::vector<std::string> lines;
    bool inSection = false;
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("### ")) inSection = line == "### A first session";
        if (!inSection) continue;
        if (line.starts_with("```")) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) lines.push_back(line);
    }
    return lines;
}

bool skipped(const std::string& line) {
    return line.find_first_not_of(' ') == line.find("...") || line.starts_with("$ ");
}

// A shown line stands for an output line as it is; an error for the line that ends with it
// (a script's errors name their file and line first).
bool shows(const std::string& output, const std::string& shown) {
    if (shown.starts_with("error: ")) return output.ends_with(shown);
    return output == shown;
}

class ReadmeSessionTest : public support::SandboxTest {};

TEST_F(ReadmeSessionTest, TheFirstSessionPrintsWhatTheReadmeShows) {
    const auto readme = sessionLines();
    ASSERT_GT(readme.size(), 10u) << "no session found in " << TAVELIN_README;
    std::ofstream script(home / "session.txt");
    for (const auto& line : readme)
        if (line.starts_with("> ")) script << line.substr(2) << '\n';
    script.close();

    const std::string command = std::string("'") + TAVELIN_PROGRAM + "' --script '" + (home / "session.txt").string() +
                                "' --home '" + (home / "device").string() + "' </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);

    std::istringstream printed(output);
    std::string line;
    for (const auto& shown : readme) {
        if (skipped(shown)) continue;
        bool found = false;
        while (!found && std::getline(printed, line)) found = shows(line, shown);
        ASSERT_TRUE(found) << "the README shows a line the session does not print (in this order):\n"
                           << shown << "\n\nthe session printed:\n"
                           << output;
    }
}

}  // namespace
}  // namespace device
