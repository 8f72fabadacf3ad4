// scripts/run builds the shell in the repository but starts it in the folder it was started in,
// so the relative paths a person gives it (--home, --script, --shots, shot FILE) are read from there.
// The script runs in a copy of the repository whose deps, cmake and shell are stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

class RunScriptTest : public support::SandboxTest {
protected:
    // Runs scripts/run in a copy of the repository whose cmake is the script `build`; what the run
    // printed goes to the file `output()` as it comes.
    std::string run(const std::string& build) {
        const fs::path repo = home / "repo";
        fs::create_directories(repo / "scripts");
        fs::copy_file(TAVELIN_RUN_SCRIPT, repo / "scripts" / "run", fs::copy_options::overwrite_existing);
        fs::permissions(repo / "scripts" / "run", fs::perms::owner_all);
        writeProgram(repo / "scripts" / "deps", "exit 0\n");
        writeProgram(home / "bin" / "cmake", build);
        fs::create_directories(repo / "build" / "release");
        std::ofstream(repo / "build" / "release" / "build.ninja") << "";
        writeProgram(repo / "build" / "release" / "tools" / "device" / "tavelin", "pwd\necho \"$@\"\n");
        fs::create_directories(home / "work");
        return device::runShellCommand("cd '" + (home / "work").string() + "' && PATH='" + (home / "bin").string() +
                                       ":'\"$PATH\" ../repo/scripts/run --home dev --shots shots >'" + output().string() +
                                       "' 2>&1; cat '" + output().string() + "'")
            .output;
    }
    // A cmake that prints `text` and exits with `status`.
    static std::string printing(const std::string& text, int status = 0) {
        return "printf -- '" + text + "'\nexit " + std::to_string(status) + "\n";
    }
    fs::path output() { return home / "output"; }
    std::string shellOutput() { return fs::canonical(home / "work").string() + "\n--home dev --shots shots\n"; }
    fs::path buildLog() { return home / "repo" / "build" / "release" / "last-build.log"; }
};

TEST_F(RunScriptTest, TheShellStartsInTheFolderTheScriptWasStartedIn) {
    EXPECT_EQ(run(printing("[0/2] Re-checking globbed directories...\\nninja: no work to do.\\n")), shellOutput());
    EXPECT_TRUE(fs::exists(buildLog()));
}

TEST_F(RunScriptTest, ABuildShowsItsStepsAsTheyComeAndKeepsItsLogInTheBuildFolder) {
    EXPECT_EQ(run(printing("-- Configuring done\\n[1/2] Building a.o\\n[2/2] Linking tavelin\\n")),
              "-- Configuring done\n[1/2] Building a.o\n[2/2] Linking tavelin\n" + shellOutput());
    std::ifstream log(buildLog());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "-- Configuring done\n[1/2] Building a.o\n[2/2] Linking tavelin\n");
}

TEST_F(RunScriptTest, AFailedBuildIsShownOnceAndStartsNoShell) {
    EXPECT_EQ(run(printing("[1/2] Building a.o\\nerror: a.cpp\\n", 1)), "[1/2] Building a.o\nerror: a.cpp\n");
    EXPECT_EQ(run(printing("CMake Error: no compiler\\n", 1)), "CMake Error: no compiler\n");
}

TEST_F(RunScriptTest, ABuildStepIsShownBeforeTheBuildEnds) {
    // The build's second step waits (a minute at most) for its first to be shown.
    const std::string build = "echo '[1/2] Building a.o'\n"
                              "for i in $(seq 600); do\n"
                              "  grep -q 'Building a.o' '" + output().string() + "' && { echo '[2/2] seen'; exit 0; }\n"
                              "  sleep 0.1\n"
                              "done\n"
                              "echo '[2/2] unseen'\n";
    EXPECT_EQ(run(build), "[1/2] Building a.o\n[2/2] seen\n" + shellOutput());
}

}  // namespace
