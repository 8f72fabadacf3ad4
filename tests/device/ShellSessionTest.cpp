// Sessions of the shell over the launched application with the local service, as a person or a
// script meets them: the delete key on the comment box and its counter, a long text read back
// through --json, and a tap whose mark several views carry.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LaunchedShellTest.h"
#include "Shell.h"
#include "foundation/Json.h"
#include "ui/TextUnits.h"

namespace device {
namespace {

// Each step's screen as JSON, as `--json` prints it, and what went to standard error.
struct Session {
    std::vector<kit::Value> screens;  // the launch's, then one a step that printed its screen
    std::string errors;
};

class ShellSessionTest : public LaunchedShellTest {
protected:
    static Session run(const std::string& script, ShellOptions options = {.json = true}) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        options.source = "session.txt";
        runShell(in, out, err, options);
        Session session{{}, err.str()};
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) session.screens.push_back(kit::json::parse(line));
        return session;
    }
};

// The views of a JSON screen, depth first.
void gather(const kit::Value& views, std::vector<const kit::Dict*>& out) {
    const kit::Array* list = views.asArray();
    for (std::size_t i = 0; list && i < list->size(); ++i)
        if (const kit::Dict* view = (*list)[i].asDict()) {
            out.push_back(view);
            gather((*view)["subviews"], out);
        }
}

std::vector<const kit::Dict*> viewsOf(const kit::Value& screen) {
    std::vector<const kit::Dict*> out;
    gather(screen["views"], out);
    return out;
}

const kit::Dict* firstOfClass(const kit::Value& screen, const std::string& name) {
    for (const kit::Dict* view : viewsOf(screen))
        if ((*view)["class"].stringValue() == name) return view;
    return nullptr;
}

const std::string kSignIn = "tap Login\ntype \"Mail address\" demo@tavelin.test\ntype Password demo1234\n"
                            "tap Login\nalert OK\ntap Close\n";

// The delete key takes a flag, a family joined by ZWJ and an accented letter whole, and the comment
// box's counter counts the UTF-16 units left, as before.
TEST_F(ShellSessionTest, TheDeleteKeyTakesWhatAPersonSeesAsOneCharacter) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string flag = "\U0001F1EF\U0001F1F5";
    // "5": the comment button of the first Feed row.
    const Session session = run(kSignIn + "tab 1\ntap 5\ntap \"Write a comment\"\ntype ab" + family + flag +
                                "e\u0301\ndelete\ndelete\ndelete\ndelete\n");
    EXPECT_EQ(session.errors, "");
    const struct {
        std::string text;
        std::string count;
    } expected[] = {{"ab" + family + flag, "86"}, {"ab" + family, "90"}, {"ab", "98"}, {"a", "99"}};
    ASSERT_GE(session.screens.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const kit::Value& screen = session.screens[session.screens.size() - 4 + i];
        const kit::Dict* box = firstOfClass(screen, "TextView");
        ASSERT_TRUE(box);
        EXPECT_EQ((*box)["text"].stringValue(), expected[i].text);
        bool counted = false;
        for (const kit::Dict* view : viewsOf(screen)) counted |= (*view)["text"].stringValue() == expected[i].count;
        EXPECT_TRUE(counted) << expected[i].count;
    }
}

// A script reads back the whole of a long text it typed from --json; the plain screen cuts it and
// says by how much.
TEST_F(ShellSessionTest, JSONCarriesALongTextWholeAndThePlainScreenSaysItIsCut) {
    const Session scrolled = run("scroll TableView 1100\n");  // the search field at the end of the Top
    const kit::Dict* field = firstOfClass(scrolled.screens.back(), "TextField");
    ASSERT_TRUE(field);
    const std::string handle = (*field)["handle"].stringValue();
    std::string typed;
    for (int i = 0; typed.size() < 400; ++i) typed += "word" + std::to_string(i) + "\u00e9 ";
    typed.pop_back();

    const Session json = run("type " + handle + " " + typed + "\n");
    EXPECT_EQ(json.errors, "");
    field = firstOfClass(json.screens.back(), "TextField");
    ASSERT_TRUE(field);
    EXPECT_EQ((*field)["text"].stringValue(), typed);

    std::istringstream in("type " + handle + " " + std::string(150, 'w') + "\n");
    std::ostringstream out;
    std::ostringstream err;
    runShell(in, out, err, {});
    EXPECT_EQ(err.str(), "");
    const std::string whole = typed + std::string(150, 'w');
    const auto characters = kit::decodeUTF8(whole);
    const std::string cut = whole.substr(0, characters[300].offset);
    const std::size_t more = characters.size() - 300;
    EXPECT_NE(out.str().find(" \"" + cut + "… (" + std::to_string(more) + " more characters)\" editing"), std::string::npos)
        << out.str();
}

// On the Top's stamps, three views a finger can reach carry tag 1: the tap says so on standard
// error, naming each by the handle the screen gave it and the one it tapped. A unique mark says
// nothing.
TEST_F(ShellSessionTest, ATapWhoseMarkSeveralViewsCarrySaysWhichItTook) {
    const Session session = run("tap Stamps\ntap #1\n");
    ASSERT_EQ(session.screens.size(), 3u);
    std::set<std::string> tagged;
    for (const kit::Dict* view : viewsOf(session.screens[1]))
        if ((*view)["tag"].intValue() == 1) tagged.insert((*view)["handle"].stringValue());

    const std::regex warning(R"(session\.txt:2: warning: tag 1 names (\d) views a finger can reach \(([^)]*)\); )"
                             R"(tapped (@\d+) [^\n]*\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(session.errors, found, warning)) << session.errors;
    std::set<std::string> named;
    const std::string list = found[2];
    const std::regex handle(R"(@\d+)");
    for (std::sregex_iterator it(list.begin(), list.end(), handle), end; it != end; ++it)
        named.insert(it->str());
    EXPECT_EQ(found[1], std::to_string(named.size()));
    EXPECT_EQ(named, tagged);
    EXPECT_TRUE(named.contains(found[3])) << found[3];
}

}  // namespace
}  // namespace device
