// The built program, run as a person runs it, against the local service it starts itself.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ShellCommand.h"
#include "foundation/FileIO.h"
#include "foundation/Json.h"
#include "support/PixelRange.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"

namespace device {
namespace {

using ProgramRun = ShellCommandRun;  // standard output and error together

// Each test runs the built program as a child process through the shell, against the sandbox home
// that support::SandboxTest provides; runScript always hands the program the same "device"
// subfolder of that home, so two runs in one test share the program's saved state.
class DeviceProgramTest : public support::SandboxTest {
protected:
    // The program with `arguments`, standard input empty.
    ProgramRun run(const std::string& arguments) {
        // The program path is quoted so spaces stay one word, standard input comes from /dev/null
        // so no command ever waits for a person, and 2>&1 merges errors into the output, so every
        // check searches one text.
        return runShellCommand(std::string("'") + TAVELIN_PROGRAM + "' " + arguments + " </dev/null 2>&1");
    }

    // `script` run with a home of its own (the same one in each test).
    ProgramRun runScript(const std::string& script, const std::string& options = "") {
        // The script file has a fixed name and is rewritten on each call; tests that check error
        // lines rebuild this same path to match the "file:line:" prefix.
        const auto file = home / "scenario.txt";
        std::ofstream(file) << script;
        // The extra options go after --home, so a test can add flags such as --json or --shots
        // without repeating the home.
        return run("--script '" + file.string() + "' --home '" + (home / "device").string() + "' " + options);
    }
};

TEST_F(DeviceProgramTest, RunsAFirstSessionAndExitsZero) {
    // Five taps on #2 page the first-launch guide to its end; "quit" comes before the last script
    // line, and that line's echo "> tap never reached" would contain the text checked for below.
    const ProgramRun result = runScript(
        "# the guide covers the first launch: page to its end\n"
        "dump\n"
        "\n"
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\n"
        "tap Sign up later\n"
        "tap Wallpapers\n"
        "tap Login\n"
        "quit\n"
        "tap never reached\n");
    EXPECT_EQ(result.status, 0) << result.output;
    for (const char* seen : {"> tap Sign up later", "> tap Wallpapers", "> tap Login",
                             "screen: LoginViewController", "> quit"})
        EXPECT_NE(result.output.find(seen), std::string::npos) << seen << "\n" << result.output;
    EXPECT_EQ(result.output.find("never reached"), std::string::npos);
    // Failed script lines are printed with "error:", so the word appearing anywhere means some
    // step failed.
    EXPECT_EQ(result.output.find("error"), std::string::npos) << result.output;
}

TEST_F(DeviceProgramTest, AnOwnLinkOpensItsScreenWhichGoesBackHome) {
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\n"
        "open tavelin://x/icon_detail?id=5\n"
        "back\n"
        "open tavelin://x/icon_detail?id=0\n"
        "open mailto:someone@example.com\n");
    // Script lines count from one: five taps, "tap Sign up later", three opens and one back put
    // the mailto line tenth, which is the ":10:" expected below.
    EXPECT_EQ(result.status, 1) << result.output;  // only the link the application does not open fails
    // The echoed command and the screen line are matched as one string joined by a newline, so the
    // screen is tied to that very command; the "back" match is searched from this position so it
    // must come after it.
    const auto opened = result.output.find("> open tavelin://x/icon_detail?id=5\nscreen: AboutIconVIewController");
    EXPECT_NE(opened, std::string::npos) << result.output;
    EXPECT_NE(result.output.find("> back\nscreen: FirstViewController", opened), std::string::npos) << result.output;
    // Opening id=0 leaves the home screen in front rather than failing the script.
    EXPECT_NE(result.output.find("> open tavelin://x/icon_detail?id=0\nscreen: FirstViewController"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(":10: error: the application did not open mailto:someone@example.com"),
              std::string::npos)
        << result.output;
}

// A guest signs up from the login toolbar by mail or with a Facebook account, follows a
// recommended user and closes the list, logged in.
TEST_F(DeviceProgramTest, AGuestSignsUpFollowsARecommendedUserAndEndsLoggedIn) {
    const std::string guide = "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\ntap Sign up\ntap Agree\n";
    const std::string profile =
        "tap Gender\nspin 2\ntap OK\ntap Country\nspin 15\ntap OK\ntap Sign up\nalert OK\n"
        "tap Follow\ndump\ntap Done\nquit\n";
    // Each pair is a trace label and the script lines for that way of signing up; both ways share
    // the guide before them and the profile steps after them.
    const std::pair<const char*, std::string> ways[] = {
        {"mail", "tap Sign up with Tavelin account\ntype \"Mail address\" gina@tavelin.test\n"
                 "type \"Password\" secret1\ntype \"Password (confirm)\" secret1\ntap Next\n"
                 "type \"User name\" Gina\n"},
        {"facebook", "tap Sign up with Facebook\nbrowser\nalert Yes\n"},
    };
    for (const auto& [way, steps] : ways) {
        SCOPED_TRACE(way);
        // Each way starts from an empty program home, so the guide shows again; on a home that has
        // been run once the guide is already read, as the JSON test shows.
        std::filesystem::remove_all(home / "device");
        const ProgramRun result = runScript(guide + steps + profile);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output.find("error"), std::string::npos) << result.output;
        for (const char* seen : {"alert \"Sign up successful!\"", "screen: RecommenUserPageViewController \"Let's follow\"",
                                 "\"Unfollow\" background=\"mypage_notfollow_button.png\" selected", "> tap Done\nscreen: FirstViewController"})
            EXPECT_NE(result.output.find(seen), std::string::npos) << seen << "\n" << result.output;
        // The last login-toolbar line printed must be the hidden one, so the toolbar ends hidden
        // after the sign-up.
        EXPECT_EQ(result.output.rfind("login toolbar: hidden"), result.output.rfind("login toolbar:"));
    }
}

// A guest logs in with Twitter on the stand-in's page, allowing there; the tokens never show.
TEST_F(DeviceProgramTest, AGuestLogsInWithTwitterOnItsPinPage) {
    // This script passes through the Twitter page and its "allow" form, then waits before
    // answering the welcome alert.
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\n"
        "tap Login\ntap Login with Twitter\npage\nsubmit allow\nwait 2\nalert OK\ndump\nquit\n");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("error"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("alert \"Welcome to Tavelin!\""), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\"Twitter Info\""), std::string::npos) << result.output;
    // Neither token key prefix may appear in any printed screen or alert.
    EXPECT_EQ(result.output.find("access-"), std::string::npos) << result.output;  // the stand-in's token keys
    EXPECT_EQ(result.output.find("secret-"), std::string::npos) << result.output;
}

TEST_F(DeviceProgramTest, TheAppSearchPageLeadsToTheConfirmationPageAndTheRecommendedApps) {
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\n"
        "tap Login\ntype @2 demo@tavelin.test\ntype @3 demo1234\ntap Login\nalert OK\ntap Close\n"
        "tap #3\ntap Close\ntap #206\ntap Close\nrow 1 0\nload finish\n"
        "link tavelin://tavelin/app?icon_id=3&schemes=puzzlegarden%3A%2F%2F&app_name=Puzzle%20Garden&store_id=300000002\n"
        "tap back\nlink tavelin://tavelin/appli_list\nrow 0 2\n");
    EXPECT_EQ(result.status, 0) << result.output;
    for (const char* seen : {"screen: LinkIconAppSearchViewController",
                             "screen: LinkIconSetPageViewController \"Confirmation page\"",
                             "TextField @5 \"Puzzle Garden\"",
                             "screen: LinkIconADtop_NonJapanViewController \"List of application\"",
                             "browser: https://itunes.apple.com/app/id200000003"})
        EXPECT_NE(result.output.find(seen), std::string::npos) << seen << "\n" << result.output;
    EXPECT_EQ(result.output.find("alert \"You can't create"), std::string::npos);  // Puzzle Garden is installed
}

TEST_F(DeviceProgramTest, AFailedLineIsNamedAndTheScriptGoesOnToExitOne) {
    // The unknown command and the failed tap both fail, yet the script goes on to run "dump", and
    // any failure makes the exit status 1.
    const ProgramRun result = runScript("frobnicate\ntap \"Nowhere to be seen\"\ndump\n");
    EXPECT_EQ(result.status, 1) << result.output;
    const auto file = (home / "scenario.txt").string();
    // Each failure names the script file and its line, counted from one.
    EXPECT_NE(result.output.find(file + ":1: error: unknown command \"frobnicate\" (\"help\" lists the commands)\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(file + ":2: error: no view with text \"Nowhere to be seen\" on screen\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("> dump"), std::string::npos) << result.output;
}

TEST_F(DeviceProgramTest, JsonPrintsOneScreenPerLineAndTheHomeKeepsItsState) {
    // The first run reads the guide on this home, so the second run launches straight onto the
    // home screen.
    ASSERT_EQ(runScript("tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\n").status, 0);

    // These options are appended after --home, so this run keeps the same home.
    const ProgramRun result = runScript("dump\n", "--json --country JP --language ja --model iPhone4,1");
    EXPECT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    int screens = 0;
    // The loop's increment counts every output line, so each line must parse as a JSON object
    // holding "controller".
    for (std::string line; std::getline(lines, line); ++screens) {
        const kit::Value screen = kit::json::parse(line);
        ASSERT_TRUE(screen.asDict()) << line;
        EXPECT_TRUE(screen.asDict()->contains("controller")) << line;
    }
    EXPECT_EQ(screens, 2);  // at launch and after "dump"
    EXPECT_EQ(result.output.find("Sign up later"), std::string::npos);  // the guide was read last time
}

// The reply-cache files of the home, by name, with their last write.
std::map<std::string, std::filesystem::file_time_type> replyCaches(const std::filesystem::path& home) {
    // A std::map keeps names sorted, so two results compare equal only when they hold the same
    // names with the same write times.
    std::map<std::string, std::filesystem::file_time_type> files;
    // The folder must exist: std::filesystem::directory_iterator throws when it cannot open it.
    for (const auto& entry : std::filesystem::directory_iterator(home / "Library" / "Caches"))
        if (entry.path().filename().string().starts_with("ulvex_cache"))
            files[entry.path().filename().string()] = entry.last_write_time();
    return files;
}

TEST_F(DeviceProgramTest, ASecondLaunchOnTheSameHomeIsAnsweredFromTheReplyCache) {
    // The first run fills the reply cache and writes the port file; the second run on the same
    // home is compared against both.
    ASSERT_EQ(runScript("quit\n").status, 0);
    const auto first = replyCaches(home / "device");
    const auto port = kit::files::read(home / "device" / "service-data" / "port");
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(port);

    ASSERT_EQ(runScript("quit\n").status, 0);
    EXPECT_EQ(kit::files::read(home / "device" / "service-data" / "port"), port);  // the same address
    EXPECT_EQ(replyCaches(home / "device"), first);  // nothing fetched again, nothing rewritten
}

TEST_F(DeviceProgramTest, BadOptionsAreRefusedBeforeLaunching) {
    const auto pipe = home / "pipe";
    // A named pipe is neither a regular file nor a folder, so it is used below both as a script to
    // read and as a place for the pictures folder.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Each case holds the arguments, the expected exit status and a piece of text that must appear
    // in the output; the two --api cases expect 1, not 2.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"--frob", 2, "tavelin: unknown option --frob\nusage: tavelin"},
        {"--home", 2, "tavelin: --home needs a value\n"},
        {"--script '" + (home / "missing.txt").string() + "'", 2, "tavelin: cannot read "},
        {"--script '" + home.string() + "'", 2, "tavelin: cannot read the script " + home.string() + ": it is a folder\n"},
        {"--script '" + pipe.string() + "'", 2, "tavelin: cannot read the script " + pipe.string() + "\n"},
        {"--shots '" + pipe.string() + "'", 2, "tavelin: cannot make the folder " + pipe.string() + " for the pictures\n"},
        {"--home '" + home.string() + "' --api nonsense", 1, "tavelin: not an http or https address: nonsense\n"},
        {"--home '" + home.string() + "' --api ftp://example.com", 1, "tavelin: not an http or https address"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, status) << arguments;
        // The message is searched, not compared whole, so a prefix such as "tavelin: cannot read "
        // matches whatever reason follows it.
        EXPECT_NE(result.output.find(message), std::string::npos) << arguments << "\n" << result.output;
    }
    // A word, a negative number, 601, a fraction and a value too large for any 64-bit integer are
    // each refused with status 2 and the same message.
    for (const std::string value : {"abc", "-1", "601", "1.5", "99999999999999999999"}) {
        const ProgramRun result = runShellCommand("TAVELIN_SHORTEST_TIMEOUT='" + value + "' '" + TAVELIN_PROGRAM +
                                                  "' --home '" + home.string() + "' </dev/null 2>&1");
        EXPECT_EQ(result.status, 2) << value;
        EXPECT_NE(result.output.find("tavelin: TAVELIN_SHORTEST_TIMEOUT must be whole seconds"), std::string::npos)
            << value << "\n" << result.output;
    }
    // --help is the only case here expected to exit 0.
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("tap <text> | tap #<tag> | tap @<handle>"), std::string::npos) << help.output;
}

// A person reaches the settings from the own page, links an account, unblocks a user and logs out.
TEST_F(DeviceProgramTest, TheSettingsAndTheirListsWorkFromTheShell) {
    // After logging in as the demo user, row 1 2 links an account through the signin command, row
    // 5 0 opens the blocked-user list for an unblock, and row 7 0 logs out, so the toolbar shows
    // Sign up and Login again.
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\n"
        "tap Sign up later\n"
        "tap Login\n"
        "type @2 demo@tavelin.test\ntype @3 demo1234\ntap @4\nalert OK\n"
        "tab Mypage\n"
        "tap Settings\n"
        "tap Close\n"
        "row 1 2\nalert Yes\nsignin tencent ok 3999 DemoWeibo token\nwait 1\n"
        "row 5 0\ntap Unblock\nback\n"
        "row 7 0\nalert Yes\nwait 1\n");
    EXPECT_EQ(result.status, 0) << result.output;
    for (const char* seen : {"screen: SettingViewController \"Settings\"", "detail=\"DemoWeibo\"",
                             "screen: BlockUserListViewController", "\"Block\" background=\"mypage_follow_button.png\"",
                             "login toolbar: [Sign up, Login]"})
        EXPECT_NE(result.output.find(seen), std::string::npos) << seen << "\n" << result.output;
}

// A person links Facebook in the settings through the browser, then shares an icon on the feed
// dialog from its detail screen.
TEST_F(DeviceProgramTest, FacebookSignsInInTheBrowserAndSharesAnItemOnTheFeedDialog) {
    // The browser command answers the Facebook sign-in from the settings; later the share dialog's
    // page is shown and its "share" form is submitted.
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\n"
        "tap Sign up later\n"
        "tap Login\n"
        "type @2 demo@tavelin.test\ntype @3 demo1234\ntap @4\nalert OK\n"
        "tab Mypage\ntap Settings\ntap Close\n"
        "row 1 1\nalert Yes\nbrowser\nwait 1\n"
        "open tavelin://x/icon_detail?id=3\ntap Close\n"
        "tap Share this image\nalert Facebook\nwait 1\npage\nsubmit share\nalert Yes\n");
    EXPECT_EQ(result.status, 0) << result.output;
    for (const char* seen : {"\"Facebook\" accessory=\"disclosureIndicator\" detail=\"Logged In\"",
                             "screen: FacebookDialog", "alert \"Confirmation\" \"Transaction has completed.\""})
        EXPECT_NE(result.output.find(seen), std::string::npos) << seen << "\n" << result.output;
}

// What the shell printed after the command line `command`, up to the next command.
std::string screenAfter(const std::string& output, const std::string& command) {
    // The slice starts at the echoed "> command" line and runs up to the newline before the next
    // echoed command, or to the end of the output; for "> a\nX\n> b\n" and command "a" it gives ">
    // a\nX".
    const auto start = output.find("> " + command + "\n");
    if (start == std::string::npos) return {};
    // Searching from start + 1 skips the start's own "> ", so the next command is found.
    const auto end = output.find("\n> ", start + 1);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The numbers of the first match of `pattern` in `text`, or none.
std::vector<double> numbersOf(const std::string& text, const std::string& pattern) {
    // Only the first match counts; each capture group is converted with std::stod, and no match
    // gives an empty vector, which the size assertions reject.
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern))) return {};
    std::vector<double> numbers;
    for (std::size_t i = 1; i < match.size(); ++i) numbers.push_back(std::stod(match[i].str()));
    return numbers;
}

// The help viewer's FAQ offline: its page fails once its time is up, the viewer's spinner goes and its
// reload button on screen asks again;
// in the inquiry form the line being typed stays above the keyboard and the table's end comes up to
// the screen's edge; the mail composer is drawn.
TEST_F(DeviceProgramTest, TheInquiryFormKeepsTheTypingInSightAndItsComposerIsDrawn) {
    // The sentence is repeated until the text is at least 500 characters, long enough to make the
    // text view grow.
    std::string text;
    while (text.size() < 500) text += "The saved wallpaper is not the one I chose. ";
    const auto shots = home / "shots";
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\n"
        "open tavelin://x/to_faq?id=3\nwait 59\nwait 1\ntap Refresh\n"
        "tap Inquiry\ntype @4 \"" + text + "\"\ntap Mail\nmail cancel\nscroll TableView 2000\n",
        "--shots '" + shots.string() + "'");
    EXPECT_EQ(result.status, 0) << result.output;

    // After 59 seconds the FAQ page is still loading; after one more it has failed, with its
    // spinner gone.
    EXPECT_NE(screenAfter(result.output, "wait 59").find("WebView @1 loading"), std::string::npos) << result.output;
    const std::string failed = screenAfter(result.output, "wait 1");
    EXPECT_NE(failed.find("WebView @1 url="), std::string::npos) << failed;
    EXPECT_EQ(failed.find("ActivityIndicatorView"), std::string::npos) << failed;
    EXPECT_NE(failed.find("Toolbar @2 items=[◀ disabled, , ▶ disabled, , Refresh] (0,524 320x44)"), std::string::npos)
        << failed;
    EXPECT_NE(screenAfter(result.output, "tap Refresh").find("WebView @1 loading"), std::string::npos) << result.output;

    const std::string typed = screenAfter(result.output, "type @4 \"" + text + "\"");
    // The two groups capture the text view's top and height, in that order.
    const auto textView = numbersOf(typed, "TextView @4 .* editing \\(10,(-?[0-9.]+) 300x([0-9.]+)\\)");
    ASSERT_EQ(textView.size(), 2u) << typed;
    // With a 568-point screen and a 216-point keyboard, the keyboard's top is at 352; a view
    // starting at 130 must be taller than 222 points to reach past it.
    EXPECT_GT(textView[1], 568 - 216 - 130);  // from its row at 130 it grew past the keyboard's top
    EXPECT_LE(textView[0] + textView[1], 568 - 216) << typed;      // its last line above the keyboard
    EXPECT_GE(textView[0] + textView[1], 64 + 19) << typed;        // and below the bar

    const std::string end = screenAfter(result.output, "scroll TableView 2000");
    const auto table = numbersOf(end, "TableView @1 contentSize=\\(320,([0-9.]+)\\) offset=\\(0,([0-9.]+)\\)");
    ASSERT_EQ(table.size(), 2u) << end;
    // The table starts under the 64-point bar, so with content height 1000 the offset must be 496
    // for the last row to end at 568.
    EXPECT_EQ(64 + table[0] - table[1], 568) << end;  // the last row ends at the screen's edge

    // Pictures are named by script line: the five taps, "Sign up later", open, two waits, "tap
    // Refresh", "tap Inquiry" and the typing make "tap Mail" the thirteenth.
    const auto bytes = kit::files::read(shots / "013-tap_Mail.png");
    ASSERT_TRUE(bytes);
    const auto composer = kit::Image::imageWithData(*bytes);
    ASSERT_TRUE(composer);
    int black = 0;
    // Every fourth pixel each way is sampled, starting at row 40, about width times height over 16
    // samples; fewer than a tenth of them may be near black in all three channels.
    for (int y = 40; y < composer->height(); y += 4)
        for (int x = 0; x < composer->width(); x += 4) {
            const auto p = support::pixel(*composer, x, y);
            black += p[0] < 16 && p[1] < 16 && p[2] < 16;
        }
    EXPECT_LT(black, composer->width() * composer->height() / 16 / 10);  // mostly not black
}

// A detail screen's two-line title view lies beside the back button, not over it.
TEST_F(DeviceProgramTest, ATwoLineTitleStaysClearOfTheBackButton) {
    // The last tap opens the first wallpaper's detail screen, whose navigation bar shows the title
    // view and the back button.
    const ProgramRun result = runScript(
        "tap #2\ntap #2\ntap #2\ntap #2\ntap #2\ntap Sign up later\ntap Wallpapers\ntap All\ntap #1\n");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string detail = screenAfter(result.output, "tap #1");
    EXPECT_NE(detail.find("back=\"New wallpapers\""), std::string::npos) << detail;
    // The title view is found by its "(2/60)" text; the groups capture its left edge and its
    // width, and its height must be 44.
    const auto title = numbersOf(detail, "\\(2/60\\)\" \\((-?[0-9.]+),[0-9.]+ ([0-9.]+)x44\\)");
    ASSERT_EQ(title.size(), 2u) << detail;
    EXPECT_GE(title[0], 5 + 100) << detail;  // right of "‹ New wallpapers"
    EXPECT_LE(title[0] + title[1], 320) << detail;
}

}  // namespace
}  // namespace device
