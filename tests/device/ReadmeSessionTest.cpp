// The README's first session, run as a script by the built program: its commands, and every line it
// shows in the order it shows them, so the README cannot drift from what the shell prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ShellCommand.h"
#include "support/SandboxFixture.h"

namespace device {
namespace {

// The README's sessions: each fenced block that starts with "$ scripts/run", without the fences.
std::vector<std::vector<std::string>> sessions() {
    std::ifstream readme(TAVELIN_README);
    std::vector<std::vector<std::string>> found;
    std::vector<std::string> block;
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("```")) {
            if (inBlock && !block.empty() && block.front().starts_with("$ scripts/run")) found.push_back(block);
            inBlock = !inBlock;
            block.clear();
            continue;
        }
        if (inBlock) block.push_back(line);
    }
    return found;
}

// The options the session's "$ scripts/run" line passes ("--shots shots").
std::string runOptions(const std::vector<std::string>& lines) {
    const std::string run = "$ scripts/run";
    for (const auto& line : lines)
        if (line.starts_with(run)) return line.substr(run.size());
    return {};
}

// The pictures the README names as made by the session ("shots/006-tap_Sign_up_later.png").
std::vector<std::string> picturesNamed() {
    std::ifstream readme(TAVELIN_README);
    const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    for (auto at = text.find("`shots/"); at != std::string::npos; at = text.find("`shots/", at + 1))
        names.push_back(text.substr(at + 1, text.find('`', at + 1) - at - 1));
    return names;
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

// One suite a session, each with its own time limit.
class ReadmeSessionTest : public support::SandboxTest {};
class ReadmeFirstSessionTest : public support::SandboxTest {};

// The session's commands run by the built program from the sandbox, where its pictures' folder is
// made; what it printed.
std::string runSession(const std::filesystem::path& home, const std::vector<std::string>& readme, int number) {
    const auto script = home / ("session" + std::to_string(number) + ".txt");
    std::ofstream out(script);
    for (const auto& line : readme)
        if (line.starts_with("> ")) out << line.substr(2) << '\n';
    out.close();
    const std::string command = "cd '" + home.string() + "' && '" + TAVELIN_PROGRAM + "'" + runOptions(readme) +
                                " --script '" + script.string() + "' --home '" +
                                (home / ("device" + std::to_string(number))).string() + "' </dev/null 2>&1";
    return runShellCommand(command).output;
}

// Every line the session shows is printed, in that order.
void expectShown(const std::vector<std::string>& readme, const std::string& output) {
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

TEST_F(ReadmeSessionTest, EachLaterSessionPrintsWhatTheReadmeShows) {
    const auto all = sessions();
    ASSERT_GE(all.size(), 2u) << "no sessions found in " << TAVELIN_README;
    for (std::size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].front());
        const std::string output = runSession(home, all[i], static_cast<int>(i));
        expectShown(all[i], output);
        EXPECT_EQ(output.find("error:"), std::string::npos) << output;
    }
}

TEST_F(ReadmeFirstSessionTest, PrintsWhatTheReadmeShows) {
    const auto all = sessions();
    ASSERT_FALSE(all.empty()) << "no session found in " << TAVELIN_README;
    const auto& readme = all.front();
    ASSERT_GT(readme.size(), 10u);
    const std::string output = runSession(home, readme, 0);
    expectShown(readme, output);

    // The session's search finds items: its result shows at least one.
    const auto search = output.find("> return\nscreen: IconListViewController");
    ASSERT_NE(search, std::string::npos) << output;
    const auto result = output.substr(search, output.find("\n> ", search + 1) - search);
    EXPECT_NE(result.find("IconButton"), std::string::npos) << "the search found nothing:\n" << result;

    const auto pictures = picturesNamed();
    EXPECT_FALSE(pictures.empty());
    for (const auto& picture : pictures) EXPECT_TRUE(std::filesystem::is_regular_file(home / picture)) << picture;
}

}  // namespace
}  // namespace device
