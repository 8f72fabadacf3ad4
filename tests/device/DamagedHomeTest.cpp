// The application launched on a home whose stored files and folders were damaged: each stored file
// replaced by a folder, each folder by a file. Every launch reaches the Top tab with its icons and
// quits cleanly; what the damage did not touch is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Launch.h"
#include "Server.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "foundation/FileIO.h"
#include "foundation/Keychain.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"

namespace device {
namespace {

namespace fs = std::filesystem;

// A folder under the system's temporary folder, removed with its content.
fs::path temporaryFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// The first entry of `folder` whose name starts with `prefix`.
fs::path firstIn(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with(prefix)) return entry.path();
    return {};
}

class DamagedHomeTest : public support::SandboxTest {
protected:
    // One service and one home used once, with its defaults, keychain, reply caches and pictures.
    static void SetUpTestSuite() {
        serviceData_ = temporaryFolder("tavelin-damaged-service");
        populated_ = temporaryFolder("tavelin-damaged-home");
        service::Options options;
        options.dataFolder = serviceData_;
        service_ = service::Server::start(options);
        ASSERT_TRUE(service_);
        kit::Sandbox::setRoot(populated_);
        kit::UserDefaults::resetStandard();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
        relaunch(populated_, [] {});
    }

    static void TearDownTestSuite() {
        service_.reset();
        std::error_code error;
        fs::remove_all(serviceData_, error);
        fs::remove_all(populated_, error);
    }

    // As a new process on `root`: the stores start over, then the shell launches, lets the pictures
    // arrive and quits.
    template <typename Check>
    static void relaunch(const fs::path& root, Check whileRunning) {
        kit::Sandbox::setRoot(root);
        kit::UserDefaults::resetStandard();
        kit::Keychain::resetShared();
        LaunchOptions options;
        options.home = root;
        options.apiURL = service_->baseURL();
        std::string whyNot;
        auto launch = Launch::start(options, &whyNot);
        ASSERT_TRUE(launch) << whyNot;
        ASSERT_TRUE(kit::driver::wait(2));
        whileRunning();
    }

    static inline std::unique_ptr<service::Server> service_;
    static inline fs::path serviceData_;
    static inline fs::path populated_;
};

TEST_F(DamagedHomeTest, EveryStoredFileOrFolderOfTheWrongKindStillLaunchesAndQuits) {
    const fs::path caches = fs::path("Library") / "Caches";
    const fs::path pictures = caches / "TVCache" / "files";
    const fs::path replyCache = firstIn(populated_ / caches, "ulvex_cache").filename();
    const fs::path picture = firstIn(populated_ / pictures, "").filename();
    ASSERT_FALSE(replyCache.empty());
    ASSERT_FALSE(picture.empty());

    const struct {
        const char* name;
        fs::path path;           // under the home
        bool folder;             // replaced by a folder; otherwise by a file
        bool keepsTheGuideRead;  // the defaults survive
    } cases[] = {
        {"the user defaults", "Library/Preferences/app.tavelin.plist", true, false},
        {"the keychain", "Library/Keychains/items", true, true},
        {"a reply cache", caches / replyCache, true, true},
        {"the picture list", caches / "TVCache" / "cache.plist", true, true},
        {"a picture", pictures / picture, true, true},
        {"the settings", "Library/Preferences/settings.json", true, true},
        {"Library", "Library", false, false},
        {"Library/Caches", caches, false, true},
        {"Library/Keychains", "Library/Keychains", false, true},
        {"Library/Preferences", "Library/Preferences", false, false},
        {"the picture cache", caches / "TVCache", false, true},
        {"the picture files", pictures, false, true},
        {"Documents", "Documents", false, true},
        {"Media", "Media", false, true},
        {"tmp", "tmp", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::copy(populated_, home, fs::copy_options::recursive);
        const fs::path damaged = home / c.path;
        fs::remove_all(damaged);
        if (c.folder) {
            fs::create_directories(damaged / "inside");
        } else {
            ASSERT_TRUE(kit::files::writeAtomically(damaged, kit::dataFromString("in the way")));
        }

        relaunch(home, [&] {
            EXPECT_EQ(kit::driver::dumpScreen()["controller"]["class"].stringValue(), "FirstViewController");
            // Lost defaults show the first-launch guide again, over the icons.
            EXPECT_NE(kit::driver::dumpText().find(c.keepsTheGuideRead ? "New Icons" : "FirstNavigationView"),
                      std::string::npos);
            EXPECT_EQ(kit::UserDefaults::standard().boolForKey("FirstNavigationRead"), c.keepsTheGuideRead);
            // What is stored from now on is kept.
            kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
            EXPECT_TRUE(kit::UserDefaults::standard().synchronize());
        });
        relaunch(home, [] { EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstNavigationRead")); });
        if (!c.folder) {
            // A file in the place of one of the sandbox's own folders is kept aside and the folder
            // made; the application's own folders keep it in place.
            const bool sandboxFolder = c.path.parent_path() == "Library" || !c.path.has_parent_path();
            fs::path aside = damaged;
            aside += ".corrupt-1";
            EXPECT_EQ(kit::files::read(sandboxFolder ? aside : damaged), kit::dataFromString("in the way"));
        }
    }
}

}  // namespace
}  // namespace device
