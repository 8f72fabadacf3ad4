// The service's data folder and files are its user's alone: the folder 0700 and the database
// with its log 0600, whether the folder was there before or the service made it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "LocalServiceFixture.h"
#include "Server.h"

namespace servicetest {
namespace {

using DataFolder = LocalServiceTest;
namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The folder and its database files, once a write has made the log.
void expectPrivate(const fs::path& folder) {
    EXPECT_EQ(modeOf(folder), 0700u) << folder;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = folder / (std::string(service::kDataFileName) + suffix);
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(modeOf(file), 0600u) << file;
    }
}

TEST_F(DataFolder, IsKeptToItsOwnerWhenItWasThereBefore) {
    server.reset();
    fs::permissions(dataFolder, fs::perms(0755));
    fs::permissions(dataFolder / service::kDataFileName, fs::perms(0644));
    restart();
    signIn(kAki);
    ASSERT_EQ(post("/icon/good", {{"target_icon_id", "1"}}).json()["status"].intValue(), 1);
    expectPrivate(dataFolder);
}

TEST_F(DataFolder, IsKeptToItsOwnerWhenTheServiceMakesIt) {
    const fs::path fresh = home / "fresh-service";
    service::Options options;
    options.dataFolder = fresh;
    std::string whyNot;
    auto made = service::Server::start(options, &whyNot);
    ASSERT_TRUE(made) << whyNot;
    expectPrivate(fresh);
}

}  // namespace
}  // namespace servicetest
