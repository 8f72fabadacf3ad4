/*
 * Drives the text command interpreter, runCommand, against the fixture's screen and checks each
 * line's Outcome: the error text in result, the quit flag, any printed text, and what the screen
 * recorded in screen->log. The case tables cover commands that act, commands whose target is
 * missing, words that do not fit a command's usage, unknown or badly quoted lines, help and quit.
 * Tests clear or read the shared log between commands, so each check sees only what the commands
 * since the last clear caused. The "type" tests also fix how a first word is read as a field name
 * or as text.
 */
#include "Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "foundation/Date.h"
#include "services/LocationManager.h"

namespace device {
namespace {

// Builds on DriverTest's screen and gives its button two more ways to be found besides its visible
// text "Login".
class DeviceCommandsTest : public support::DriverTest {
protected:
    // The base SetUp has to run first, since it provides the screen whose button is changed next.
    void SetUp() override {
        DriverTest::SetUp();
        // Tag 5 is what "tap #5" matches; a quoted "#5" is read as text instead, so the table
        // expects it to find no view.
        screen->button->setTag(5);
        // With this label, "tap Sign in" reaches the same button and the log hears "login", as it
        // does for "tap Login".
        screen->button->setAccessibilityLabel("Sign in");
    }
};

// One command line and what it must produce; an empty heard list also says that a failing command
// must leave the screen's log untouched.
struct Case {
    std::string line;
    std::string error;               // "" when the command succeeds
    std::vector<std::string> heard;  // what the screen heard, when it succeeds
};

// Each case runs on a cleared log, so heard holds only what that one line caused; no line in the
// table may set quit.
TEST_F(DeviceCommandsTest, ActOnTheScreenOrSayWhyNot) {
    const std::vector<Case> cases{
        {"tap Login", "", {"login"}},
        {"tap \"Login\"", "", {"login"}},
        {"tap #5", "", {"login"}},
        {"tap \"#5\"", "no view with text \"#5\" on screen", {}},
        {"tap Logout", "no view with text \"Logout\" on screen", {}},
        {"tap Sign in", "", {"login"}},  // by its accessibility label
        {"delete", "no field is being edited", {}},
        {"delete two", "usage: delete [<times>]", {}},
        {"row 0 3", "", {"select 3"}},
        {"row Row 4", "", {"select 4"}},
        {"row \"Row 2\"", "", {"select 2"}},
        {"row Nothing", "no view with text \"Nothing\" on screen", {}},
        {"row Hello", "Label \"Hello\" is not in a row", {}},
        {"segment 1", "no segmented control on screen", {}},
        {"type abc", "no field is being edited", {}},
        {"return", "no field is being edited", {}},
        {"clear", "no field is being edited", {}},
        {"push [1]", "the payload is not a JSON object: [1]", {}},
        {"push {\"aps\": {\"alert\": \"Hi there\"}}", "", {}},
        {"open nonsense", "not a URL: \"nonsense\"", {}},
        {"scroll 120", "", {}},
        {"dump", "", {}},
    };
    for (const auto& c : cases) {
        // Failures are tagged with the command line that produced them.
        SCOPED_TRACE(c.line);
        // Without this, responses from earlier cases would appear in the comparison.
        screen->log.clear();
        const Outcome outcome = runCommand(c.line);
        EXPECT_EQ(outcome.result.error, c.error);
        // Only "quit" should end the session, and it is not in the table.
        EXPECT_FALSE(outcome.quit);
        EXPECT_EQ(screen->log, c.heard);
    }
}

// The first "type" names the field by its quoted placeholder; the later ones name no field and go
// into the one being edited, appending to its text.
TEST_F(DeviceCommandsTest, TypeIntoANamedFieldThenTheOneBeingEdited) {
    EXPECT_TRUE(runCommand("type \"Name\" John").result);
    // "ny" names no field and the only field is being edited, so "ny  Smith" is appended with its
    // double space kept, giving "Johnny  Smith".
    EXPECT_TRUE(runCommand("type ny  Smith").result);
    EXPECT_EQ(screen->field->text(), "Johnny  Smith");

    screen->log.clear();
    // The delegate hears "change !" and refuses it, so the text stays the same while the command
    // still reports success.
    EXPECT_TRUE(runCommand("type !").result);  // the field's delegate refuses it, the command still ran
    EXPECT_EQ(screen->log, std::vector<std::string>{"change !"});
    EXPECT_EQ(screen->field->text(), "Johnny  Smith");

    // Six characters come off the end: "Johnny  Smith" has 13, and removing "Smith" and one space
    // leaves the 7 of "Johnny ".
    EXPECT_TRUE(runCommand("delete 6").result);
    EXPECT_EQ(screen->field->text(), "Johnny ");
    EXPECT_TRUE(runCommand("return").result);
    EXPECT_EQ(screen->log.back(), "return");

    // "Name" here is the placeholder, not text, so the named field is emptied.
    EXPECT_TRUE(runCommand("clear Name").result);  // found by its placeholder
    EXPECT_EQ(screen->field->text(), "");
}

// A field is named by its placeholder or by the label laid just before it, quoted or as words; a
// first word that names nothing starts the text only when no other field could be meant.
TEST_F(DeviceCommandsTest, TypeNamesAFieldByPlaceholderOrLabelAndTypesAWordOnlyWhenNoFieldIsMeant) {
    // Expected field list once a second field exists: the field with a placeholder is shown quoted
    // and the other by its class.
    const std::string fields = " (its fields: \"Name\", TextField)";
    // With one field and none being edited, an unknown first word fails; "Name" then selects the
    // field, and the later unnamed line types into it.
    const std::vector<std::pair<std::string, std::string>> alone{
        {"type Nobody x", "no field is being edited, and \"Nobody\" names none on screen (its fields: \"Name\")"},
        {"type Name  John", ""},
        {"type ny Smith", ""},  // the only field: the words are typed
    };
    for (const auto& [line, error] : alone) EXPECT_EQ(runCommand(line).result.error, error) << line;
    EXPECT_EQ(screen->field->text(), "Johnny Smith");

    // A label placed just above a second field, at the same x, is what "type Mail address ..."
    // names that field by.
    auto caption = kit::Label::create(kit::Rect(220, 10, 100, 20), "Mail address");
    auto mail = kit::TextField::create(kit::Rect(220, 40, 100, 30));
    screen->view()->addSubview(caption);
    screen->view()->addSubview(mail);
    // Editing the first field again makes an unquoted first word ambiguous, since it could name
    // the second field.
    ASSERT_TRUE(screen->field->becomeFirstResponder());
    const std::vector<std::pair<std::string, std::string>> two{
        {"type Nobody x", "\"Nobody\" names no field on screen" + fields +
                              "; to type it into the field being edited, quote the whole text"},
        {"type \"Nobody\" x", "no field named \"Nobody\" on screen" + fields},
        {"type \"!\"", ""},  // quoted whole: into the field being edited
        {"type Mail address a@b.test", ""},
        {"type \"Mail address\" \" c \"", ""},
    };
    for (const auto& [line, error] : two) EXPECT_EQ(runCommand(line).result.error, error) << line;
    // The quoted "!" went to the edited field, whose delegate refused it.
    EXPECT_EQ(screen->field->text(), "Johnny Smith") << "the delegate refused \"!\"";
    EXPECT_EQ(mail->text(), "a@b.test c ") << "a quoted text keeps its spaces";
}

// The clock advances by exactly the given seconds, so the exact sum is compared.
TEST_F(DeviceCommandsTest, WaitMovesTheClock) {
    const double before = kit::Clock::now();
    EXPECT_TRUE(runCommand("wait 2.5").result);
    EXPECT_DOUBLE_EQ(kit::Clock::now(), before + 2.5);
}

// Missing words, non-numbers, a negative wait, extra words, an empty "scheme:" and sizes such as
// 0x5 or 5000x5 each give the command's usage line and never quit.
TEST_F(DeviceCommandsTest, WordsThatDoNotFitGiveTheUsage) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tap", "usage: tap <text> | tap #<tag> | tap @<handle>"},
        {"type", "usage: type <text> | type <field> <text>"},
        {"row", "usage: row <section> <row> | row <text or view>"},
        {"alert", "usage: alert <button title or index>"},
        {"tab", "usage: tab <index or title>"},
        {"segment", "usage: segment [<view>] <index>"},
        {"segment first", "usage: segment [<view>] <index>"},
        {"scroll", "usage: scroll [<view>] [<dx>] <dy>"},
        {"scroll down", "usage: scroll [<view>] [<dx>] <dy>"},
        {"wait", "usage: wait <seconds>"},
        {"wait soon", "usage: wait <seconds>"},
        {"wait -1", "usage: wait <seconds>"},
        {"wait 1 2", "usage: wait <seconds>"},
        {"open", "usage: open <url>"},
        {"open a b", "usage: open <url>"},
        {"push", "usage: push <json payload>"},
        {"scroll @1 1 2 3", "usage: scroll [<view>] [<dx>] <dy>"},
        {"link", "usage: link [<view>] <url>"},
        {"load", "usage: load [<view>] finish|fail"},
        {"load now", "usage: load [<view>] finish|fail"},
        {"mail later", "usage: mail send|save|cancel|fail"},
        {"person", "usage: person <index> | person phone|email <index> | person cancel"},
        {"person fax 1", "usage: person <index> | person phone|email <index> | person cancel"},
        {"picture 0x5", "usage: picture [<width>x<height> | <file>] | picture cancel"},
        {"picture 5000x5", "usage: picture [<width>x<height> | <file>] | picture cancel"},
        {"picture a b", "usage: picture [<width>x<height> | <file>] | picture cancel"},
        {"pushtypes loud", "usage: pushtypes alert|badge|sound... | pushtypes none"},
        {"install Camera camera", "usage: install <name> [scheme:<scheme>]... [type:<uti>]..."},
        {"install Camera scheme:", "usage: install <name> [scheme:<scheme>]... [type:<uti>]..."},
        {"back now", "usage: back"},
        {"quit now", "usage: quit"},
    };
    for (const auto& [line, error] : cases) {
        const Outcome outcome = runCommand(line);
        EXPECT_EQ(outcome.result.error, error) << line;
        EXPECT_FALSE(outcome.quit) << line;
    }
    // No line in the table reached the screen.
    EXPECT_TRUE(screen->log.empty());
}

// A started manager takes the fix given by "location", and allow or deny sets the authorization
// status; invalid coordinates or a negative accuracy are rejected and echoed with six decimals.
TEST_F(DeviceCommandsTest, LocationGivesTheDeviceAFixOrItsPermission) {
    auto manager = kit::LocationManager::create();
    manager->startUpdatingLocation();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"location 35.68 139.76", ""},
        {"location 95 0", "no place on the earth: 95.000000, 0.000000"},
        {"location 35.68 139.76 -1", "no place on the earth: 35.680000, 139.760000"},
        {"location 35.68", "usage: location <latitude> <longitude> [<accuracy>] | location allow|deny"},
        {"location north east", "usage: location <latitude> <longitude> [<accuracy>] | location allow|deny"},
        {"location deny", ""},
        {"weibo", "no tencent weibo stand-in runs"},
        {"signin tencent allow", "no tencent weibo stand-in runs"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(runCommand(line).result.error, error) << line;
    // Only the first line gave a valid fix, and with no accuracy given the manager reports 65.
    EXPECT_EQ(manager->location(), (kit::Location{35.68, 139.76, 65}));
    // "location deny" has set the status; "allow" below turns it back.
    EXPECT_EQ(kit::LocationManager::authorizationStatus(), kit::LocationAuthorizationStatus::Denied);
    EXPECT_EQ(runCommand("location allow").result.error, "");
    EXPECT_EQ(kit::LocationManager::authorizationStatus(), kit::LocationAuthorizationStatus::Authorized);
}

// Command names are case sensitive, so "Tap" is unknown; an empty line and an unclosed quote fail
// before any command runs, and none of them touch the screen.
TEST_F(DeviceCommandsTest, UnknownCommandsAndBrokenQuotesAreOneLine) {
    EXPECT_EQ(runCommand("frobnicate now").result.error,
              "unknown command \"frobnicate\" (\"help\" lists the commands)");
    EXPECT_EQ(runCommand("Tap Login").result.error, "unknown command \"Tap\" (\"help\" lists the commands)");
    EXPECT_EQ(runCommand("").result.error, "no command");
    EXPECT_EQ(runCommand("tap \"Login").result.error, "a quote is not closed: \"Login");
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(DeviceCommandsTest, HelpListsEveryCommandAndQuitEnds) {
    const Outcome help = runCommand("help");
    EXPECT_TRUE(help.result);
    EXPECT_EQ(help.text, helpText());
    // Each name must begin a help line indented by two spaces and followed by a space; the leading
    // "\n" lets the first line match too.
    for (const char* name : {"tap", "type", "clear", "return", "row", "alert", "back", "tab", "segment", "scroll",
                             "pull", "open", "push", "background", "foreground", "wait", "dump", "help", "quit"})
        EXPECT_NE(("\n" + help.text).find("\n  " + std::string(name) + " "), std::string::npos) << name;

    // quit succeeds and is the only command that sets the quit flag.
    const Outcome quit = runCommand("quit");
    EXPECT_TRUE(quit.result);
    EXPECT_TRUE(quit.quit);
}

}  // namespace
}  // namespace device
