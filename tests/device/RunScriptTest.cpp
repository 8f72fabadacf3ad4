// scripts/run builds the shell in the repository but starts it in the folder it was started in,
// so the relative paths a person gives it (--home, --script, --shots, shot FILE) are read from there.
// The script runs in a copy of the repository whose deps, cmake and shell are stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellCommand.h"
#include "support/SandboxFixture.h"

namespace {

namespace fs = std::filesystem;

void writeProgram(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/usr/bin/env bash\n" << text;
    fs::permissions(path, fs::perms::owner_all);
}

class RunScriptTest : public support::SandboxTest {};

TEST_F(RunScriptTest, TheShellStartsInTheFolderTheScriptWasStartedIn) {
    const fs::path repo = home / "repo";
    fs::create_directories(repo / "scripts");
    fs::copy_file(TAVELIN_RUN_SCRIPT, repo / "scripts" / "run");
    fs::permissions(repo / "scripts" / "run", fs::perms::owner_all);
    writeProgram(repo / "scripts" / "deps", "exit 0\n");
    writeProgram(home / "bin" / "cmake", "echo 'ninja: no work to do.'\n");
    fs::create_directories(repo / "build" / "release");
    std::ofstream(repo / "build" / "release" / "build.ninja") << "";
    writeProgram(repo / "build" / "release" / "tools" / "device" / "tavelin", "pwd\necho \"$@\"\n");
    fs::create_directories(home / "work");

    const std::string output = device::runShellCommand("cd '" + (home / "work").string() + "' && PATH='" + (home / "bin").string() +
                                   ":'\"$PATH\" ../repo/scripts/run --home dev --shots shots 2>&1")
                                   .output;
    EXPECT_EQ(output, fs::canonical(home / "work").string() + "\n--home dev --shots shots\n");
}

}  // namespace
