/*
 * Tests text fields, text views and a search bar against a journal that records every delegate
 * call and keyboard notification in order. Each delegate's change check refuses any edit whose
 * result would pass maxLength UTF-16 units, so typing, deleting and pasting are all measured by
 * one rule. Before each test the fixture creates the journal and starts it listening for keyboard
 * notifications. Afterwards it resets the first responder, so focus and the keyboard do not carry
 * over. Fields come from field(tag), tagged so the journal can name them.
 */
#include <gtest/gtest.h>

#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "support/SandboxFixture.h"
#include "ui/FirstResponder.h"
#include "ui/SearchBar.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace {

using namespace kit;

// Writes down every delegate call and keyboard notification, in order.
class Journal final : public Object,
                      public TextFieldDelegate,
                      public TextViewDelegate,
                      public SearchBarDelegate {
public:
    std::vector<std::string> calls;
    std::vector<Dict> keyboardInfo;
    std::size_t maxLength = 15;  // in UTF-16 units; an edit past it is refused whole
    bool allowBegin = true;
    bool allowEnd = true;

    // Subscribes to all four keyboard notifications with the journal's weak self as observer,
    // recording each name and its user info.
    void listen() {
        for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                                 kKeyboardWillHideNotification, kKeyboardDidHideNotification}) {
            NotificationCenter::defaultCenter().addObserver(weakSelf(), name, [this](const Notification& n) {
                calls.push_back(n.name);
                keyboardInfo.push_back(n.userInfo);
            });
        }
    }
    std::string tagOf(const View& view) { return std::to_string(view.tag()); }

    bool textFieldShouldBeginEditing(TextField& f) override { return log("shouldBegin " + tagOf(f), allowBegin); }
    void textFieldDidBeginEditing(TextField& f) override { calls.push_back("didBegin " + tagOf(f)); }
    bool textFieldShouldEndEditing(TextField& f) override { return log("shouldEnd " + tagOf(f), allowEnd); }
    void textFieldDidEndEditing(TextField& f) override { calls.push_back("didEnd " + tagOf(f)); }
    bool textFieldShouldChangeCharactersInRange(TextField& f, TextRange range, const std::string& text) override {
        calls.push_back("change " + std::to_string(range.location) + " " + text);
        // The resulting length is the current length minus the replaced range plus the new text,
        // in UTF-16 units; e.g. 2 units, nothing replaced and a 2-unit character against a limit
        // of 3 gives 4, which is refused.
        return utf16Length(f.text()) - range.length + utf16Length(text) <= maxLength;
    }
    bool textFieldShouldClear(TextField&) override { return log("clear", true); }
    bool textFieldShouldReturn(TextField& f) override {
        calls.push_back("return " + tagOf(f));
        // Return moves focus to nextField when one is set and still alive.
        if (auto next = nextField.lock()) next->becomeFirstResponder();
        return true;
    }
    std::weak_ptr<TextField> nextField;

    bool textViewShouldChangeTextInRange(TextView& v, TextRange range, const std::string& text) override {
        calls.push_back("viewChange " + std::to_string(range.location) + "+" + std::to_string(range.length) + " " +
                        text);
        // A newline ends editing and is refused, so a text view never takes a typed line break.
        if (text == "\n") {
            v.resignFirstResponder();
            return false;
        }
        return utf16Length(v.text()) - range.length + utf16Length(text) <= maxLength;
    }
    void textViewDidChange(TextView& v) override { calls.push_back("viewDidChange " + v.text()); }
    void textViewDidBeginEditing(TextView&) override { calls.push_back("viewDidBegin"); }
    void textViewDidEndEditing(TextView&) override { calls.push_back("viewDidEnd"); }

    bool searchBarShouldBeginEditing(SearchBar&) override { return log("barShouldBegin", true); }
    void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("barDidBegin"); }
    void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("barDidEnd"); }
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { calls.push_back("barText " + text); }
    void searchBarSearchButtonClicked(SearchBar& bar) override {
        calls.push_back("search " + bar.text());
        bar.resignFirstResponder();
    }
    void searchBarCancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }

private:
    // Records a call and passes its answer through, for the should calls that return a flag.
    bool log(std::string call, bool answer) {
        calls.push_back(std::move(call));
        return answer;
    }
};

class TextInputTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        journal = std::make_shared<Journal>();
        journal->listen();
    }
    void TearDown() override {
        // Clears the first responder, so a field focused in one test does not keep the keyboard
        // into the next.
        FirstResponder::reset();
        SandboxTest::TearDown();
    }
    std::shared_ptr<TextField> field(int tag) {
        auto f = TextField::create(Rect(0, 0, 200, 31));
        f->setTag(tag);
        f->setDelegate(journal);
        return f;
    }
    std::shared_ptr<Journal> journal;
};

using Calls = std::vector<std::string>;

TEST_F(TextInputTest, TypingGoesThroughTheDelegateOneCharacterAtATime) {
    auto name = field(1);
    journal->maxLength = 3;
    // Typing makes one change per character; the emoji is refused at location 2, and b then goes
    // in at that same location, bringing the total to 3 units.
    EXPECT_TRUE(name->typeText("a日\xF0\x9F\x98\x80" "b"));
    EXPECT_EQ(name->text(), "a日b");  // the emoji (two units) would pass 3: refused; "b" still fits
    EXPECT_EQ(journal->calls, (Calls{"shouldBegin 1", "didBegin 1", "UIKeyboardWillShowNotification",
                                     "UIKeyboardDidShowNotification", "change 0 a", "change 1 日",
                                     "change 2 \xF0\x9F\x98\x80", "change 2 b"}));
    name->setText("set in code");  // asks no one
    // Still eight calls: setText asks no delegate.
    EXPECT_EQ(journal->calls.size(), 8u);
}

TEST_F(TextInputTest, EditingChangedFollowsEveryAcceptedCharacter) {
    class Counter : public Object {
    public:
        void changed() { ++count; }
        int count = 0;
    };
    auto counter = std::make_shared<Counter>();
    auto name = field(1);
    name->addTarget(counter, &Counter::changed, ControlEventEditingChanged);
    journal->maxLength = 2;
    name->typeText("abc");
    // With maxLength 2 the third letter is refused, so EditingChanged fires twice, and clearing
    // fires it once more.
    EXPECT_EQ(counter->count, 2);
    EXPECT_TRUE(name->clear());
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(counter->count, 3);
}

// The delete key takes what a person sees as one character, in a field and in a text view: all of
// its UTF-16 units at once, asked of the delegate as one change.
TEST_F(TextInputTest, TheDeleteKeyTakesAWholeCharacterAsAPersonSeesIt) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 units
    const struct {
        const char* name;
        std::string text;
        std::string left;
        TextRange taken;  // in UTF-16 units
    } cases[] = {
        {"a flag", "ab" + family + "\U0001F1EF\U0001F1F5", "ab" + family, {10, 4}},
        {"a family joined by ZWJ", "ab" + family, "ab", {2, 8}},
        {"a combining accent", "cafe\u0301", "caf", {3, 2}},
        {"a skin tone", "ok\U0001F44D\U0001F3FD", "ok", {2, 4}},
        {"CR LF", "a\r\n", "a", {1, 2}},
        {"two flags", "\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8", "\U0001F1EF\U0001F1F5", {4, 4}},
        {"a byte that is no UTF-8", "a\xff", "a", {1, 1}},
        {"a plain letter", "ab", "a", {1, 1}},
    };
    journal->maxLength = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = field(1);
        name->setText(c.text);
        journal->calls.clear();
        // The journal records the delete as one change with empty text, at the start of the range
        // taken.
        EXPECT_TRUE(name->deleteBackward());
        EXPECT_EQ(name->text(), c.left);
        EXPECT_EQ(journal->calls.back(), "change " + std::to_string(c.taken.location) + " ");
        // characterBefore gives the same range the delete took, e.g. the flag after 2 + 8 units
        // starts at 10 and spans 4.
        EXPECT_EQ(characterBefore(c.text, utf16Length(c.text)), c.taken);

        auto note = TextView::create(Rect(0, 0, 300, 100));
        note->setText(c.text + "z");
        // The caret sits before the trailing z, so the text view deletes the same character from
        // the middle of its text.
        note->setSelectedRange({utf16Length(c.text), 0});  // the caret before the z
        EXPECT_TRUE(note->deleteBackward());
        EXPECT_EQ(note->text(), c.left + "z");
        // Resets focus, since each case leaves its own field or view as first responder.
        FirstResponder::reset();
    }
    // A caret inside a character (set by code) takes the whole character around it.
    auto note = TextView::create(Rect(0, 0, 300, 100));
    note->setText("ab" + family);
    // Offset 5 lies inside the family, which spans units 2 to 10, so all 8 units go.
    note->setSelectedRange({5, 0});
    EXPECT_TRUE(note->deleteBackward());
    EXPECT_EQ(note->text(), "ab");
    // An offset between the halves of a pair: the character around it.
    EXPECT_EQ(characterBefore("\U0001F600", 1), (TextRange{0, 2}));
    EXPECT_EQ(characterBefore("ab" + family, 3), (TextRange{2, 8}));
    // An empty text gives the empty range.
    EXPECT_EQ(characterBefore("", 0), TextRange{});
}

TEST_F(TextInputTest, KeyboardShowsOnceAndStaysWhileFocusMoves) {
    auto mail = field(1);
    auto password = field(2);
    journal->nextField = password;
    mail->typeText("me\n");
    EXPECT_TRUE(password->isFirstResponder());
    EXPECT_FALSE(mail->isEditing());
    password->resignFirstResponder();
    // After return, field 2 is asked to begin before field 1 ends, and the keyboard neither hides
    // nor shows while focus moves; it hides only when the last field resigns.
    EXPECT_EQ(journal->calls,
              (Calls{"shouldBegin 1", "didBegin 1", "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                     "change 0 m", "change 1 e", "return 1", "shouldBegin 2", "shouldEnd 1", "didEnd 1", "didBegin 2",
                     "shouldEnd 2", "didEnd 2", "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    EXPECT_FALSE(FirstResponder::isKeyboardVisible());
}

// A page pushed over the form takes the form off the screen: its field ends editing, the keyboard goes.
TEST_F(TextInputTest, FieldTakenOffTheScreenGivesUpTheKeyboard) {
    auto page = View::create();
    auto form = View::create();
    auto url = field(1);
    page->addSubview(form);
    form->addSubview(url);
    url->becomeFirstResponder();
    // Removing the form from its superview ends editing of the field inside it and hides the
    // keyboard.
    form->removeFromSuperview();
    EXPECT_FALSE(FirstResponder::isKeyboardVisible());
    EXPECT_FALSE(url->isEditing());
    EXPECT_EQ(journal->calls.back(), "UIKeyboardDidHideNotification");
}

TEST_F(TextInputTest, KeyboardFramesSitAtTheBottomOfTheScreen) {
    Device::current().screenSize = {320, 480};
    auto note = field(1);
    note->becomeFirstResponder();
    note->resignFirstResponder();
    ASSERT_EQ(journal->keyboardInfo.size(), 4u);
    // On a 480-point screen a 216-point keyboard rests at 480 - 216 = 264 and starts or ends at
    // 480, below the screen; entries 0 and 1 come from showing, entries 2 and 3 from hiding.
    const Value up(Array{0.0, 264.0, 320.0, 216.0});
    const Value down(Array{0.0, 480.0, 320.0, 216.0});
    EXPECT_EQ(journal->keyboardInfo[0][kKeyboardFrameBeginUserInfoKey], down);
    EXPECT_EQ(journal->keyboardInfo[0][kKeyboardFrameEndUserInfoKey], up);
    EXPECT_EQ(journal->keyboardInfo[2][kKeyboardFrameBeginUserInfoKey], up);
    EXPECT_EQ(journal->keyboardInfo[3][kKeyboardFrameEndUserInfoKey], down);
}

TEST_F(TextInputTest, RefusalsKeepTheFocusWhereItIs) {
    auto first = field(1);
    auto second = field(2);
    journal->allowBegin = false;
    // With begin refused, typing fails as a whole: no text goes in and no keyboard shows.
    EXPECT_FALSE(first->typeText("x"));
    EXPECT_EQ(first->text(), "");
    EXPECT_FALSE(FirstResponder::isKeyboardVisible());

    journal->allowBegin = true;
    first->becomeFirstResponder();
    journal->allowEnd = false;
    // With end refused, the focused field keeps focus: another field cannot take it and it cannot
    // resign.
    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_FALSE(first->resignFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());

    journal->allowEnd = true;
    auto root = View::create();
    root->addSubview(first);
    // endEditing over a root that contains the field ends its editing once ending is allowed.
    EXPECT_TRUE(FirstResponder::endEditing(*root));
    EXPECT_FALSE(first->isFirstResponder());

    second->setEnabled(false);
    // A disabled field cannot become first responder.
    EXPECT_FALSE(second->becomeFirstResponder());
}

TEST_F(TextInputTest, ReturnEndsOnExitOnlyWithTargets) {
    class Form : public Object {
    public:
        void done() { ++exits; }
        int exits = 0;
    };
    auto form = std::make_shared<Form>();
    auto url = field(1);
    url->typeText("\n");
    // Without an EditingDidEndOnExit target a return keeps the field focused; with one, return
    // fires the target once and resigns.
    EXPECT_TRUE(url->isFirstResponder());
    url->addTarget(form, &Form::done, ControlEventEditingDidEndOnExit);
    url->typeText("\n");
    EXPECT_EQ(form->exits, 1);
    EXPECT_FALSE(url->isFirstResponder());
}

TEST_F(TextInputTest, SecureTextIsDottedInTheDump) {
    auto password = field(1);
    password->setSecureTextEntry(true);
    password->setPlaceholder("Password");
    password->setText("p\xC3\xA4ss");
    Dict shown;
    password->describe(shown);
    // One dot per character: the text is five bytes of UTF-8 but four characters.
    EXPECT_EQ(shown["text"].stringValue(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(shown["placeholder"].stringValue(), "Password");
}

TEST_F(TextInputTest, TextViewRefusesReturnAndTakesPastedLines) {
    auto comment = TextView::create(Rect(0, 0, 300, 100));
    comment->setDelegate(journal);
    journal->maxLength = 30;
    // The newline ends editing and is refused, so the rest of the text is not typed, and no
    // viewDidChange follows the refused change.
    comment->typeText("hi\nignored");
    EXPECT_EQ(comment->text(), "hi");
    EXPECT_FALSE(comment->isFirstResponder());  // the screen closed the keyboard on "\n"
    EXPECT_EQ(journal->calls,
              (Calls{"viewDidBegin", "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                     "viewChange 0+0 h", "viewDidChange h", "viewChange 1+0 i", "viewDidChange hi",
                     "viewChange 2+0 \n", "viewDidEnd", "UIKeyboardWillHideNotification",
                     "UIKeyboardDidHideNotification"}));

    comment->setSelectedRange({0, 2});
    // The paste replaces the two selected characters as one change, and the caret lands after the
    // 17 pasted units.
    EXPECT_TRUE(comment->paste("line one\nline two"));
    EXPECT_EQ(comment->text(), "line one\nline two");
    EXPECT_EQ(comment->selectedRange(), (TextRange{17, 0}));
    comment->paste(std::string(40, 'x'));  // past 30: refused whole
    // 17 + 40 = 57 units is more than 30, so nothing is pasted.
    EXPECT_EQ(comment->text(), "line one\nline two");
    // Its two lines and 8 points above and below.
    EXPECT_EQ(comment->contentSize(), (Size{300, sizeWithFont("line one\nline two", comment->font()).height + 16}));

    comment->setEditable(false);
    comment->resignFirstResponder();
    // A text view that is not editable refuses focus.
    EXPECT_FALSE(comment->becomeFirstResponder());
}

TEST_F(TextInputTest, TextViewShowsItsPlaceholderOnlyWhileEmpty) {
    auto intro = TextView::create(Rect(0, 0, 300, 100));
    intro->setPlaceholder("Self introduction");
    const auto shownPlaceholder = [&] {
        Dict shown;
        intro->describe(shown);
        return shown["placeholder"].stringValue();
    };
    EXPECT_EQ(shownPlaceholder(), "Self introduction");
    intro->typeText("a");
    // The placeholder shows only while the text is empty, whether the text was typed, deleted or
    // set in code, and the stored placeholder stays unchanged.
    EXPECT_EQ(shownPlaceholder(), "");
    intro->deleteBackward();
    EXPECT_EQ(shownPlaceholder(), "Self introduction");
    intro->setText("set in code");
    EXPECT_EQ(shownPlaceholder(), "");
    EXPECT_EQ(intro->placeholder(), "Self introduction");
}

TEST_F(TextInputTest, SearchBarForwardsTheFieldAndButtons) {
    auto bar = SearchBar::create();
    bar->setDelegate(journal);
    bar->setPlaceholder("Search icons");
    bar->setShowsCancelButton(true, true);
    // With the cancel button shown, the bar holds its search field and then the button.
    ASSERT_EQ(bar->subviews().size(), 2u);
    auto cancel = std::dynamic_pointer_cast<Button>(bar->subviews()[1]);
    ASSERT_TRUE(cancel);
    cancel->setTitle("キャンセル");  // screens retitle the button inside the bar

    // Each accepted character reports the whole text so far; return sends the search, in which the
    // journal resigns the bar, and the cancel button is then disabled.
    bar->typeText("cat\n");
    EXPECT_EQ(journal->calls,
              (Calls{"barShouldBegin", "barDidBegin", "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                     "barText c", "barText ca", "barText cat", "search cat", "barDidEnd",
                     "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    EXPECT_FALSE(cancel->isEnabled());  // as on the platform, once editing ends
    cancel->setEnabled(true);
    cancel->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(journal->calls.back(), "cancel");
    // cancelButton returns the button that was retitled inside the bar, with its new title kept.
    EXPECT_EQ(bar->cancelButton()->currentTitle(), "キャンセル");

    bar->setShowsCancelButton(false);
    EXPECT_EQ(bar->subviews().size(), 1u);
    // Hiding cancel leaves only the search field, which widens to 310 points.
    EXPECT_EQ(bar->searchField()->frame().width(), 310);
}

}  // namespace
