/*
 * Tests the driver's typing helpers: typing into a field found by text or by element, going on in
 * the current first responder, pressing return, clearing, deleting backward, and the errors given
 * when nothing can take the keyboard. Typing sends each character through the field's delegate, so
 * the screen's log has a change entry for every character, even one the delegate refuses.
 */
#include "driver/Typing.h"

#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "driver/Touch.h"
#include "ui/AlertView.h"
#include "ui/FirstResponder.h"
#include "ui/TextView.h"

namespace {

using kit::Rect;
using namespace kit::driver;

class TypingTest : public support::DriverTest {};

TEST_F(TypingTest, TypingGoesThroughTheDelegateAsAPersonTypes) {
    EXPECT_TRUE(type(byText("Name"), "ab!"));
    EXPECT_EQ(screen->field->text(), "ab") << "the delegate refused the '!'";
    EXPECT_EQ(kit::FirstResponder::current(), screen->field);
    // With no target, typing goes on in the field that is already first responder, after the "ab"
    // kept above.
    EXPECT_TRUE(type("c"));
    EXPECT_TRUE(pressReturn());
    EXPECT_EQ(screen->log, (std::vector<std::string>{"change a", "change b", "change !", "change c", "return"}));
    EXPECT_EQ(screen->field->text(), "abc");

    EXPECT_TRUE(clear(screen->field));
    EXPECT_EQ(screen->field->text(), "");
}

TEST_F(TypingTest, SaysWhyItCannotType) {
    // Nothing is being edited yet, so both calls fail.
    EXPECT_EQ(type("x").error, "no field is being edited");
    EXPECT_EQ(pressReturn().error, "no field is being edited");
    // The Hello label exists but is not a text field, so a search for a text field with that text
    // finds nothing.
    EXPECT_EQ(type(byText("Hello"), "x").error, "no text field with text \"Hello\" on screen");
    EXPECT_EQ(type(screen->label, "x").error, "Label \"Hello\" is not a text field");
    screen->field->setEnabled(false);
    EXPECT_EQ(type(screen->field, "x").error, "TextField \"Name\" cannot take the keyboard");

    // An alert in front blocks typing into fields behind it.
    kit::AlertView::create("Report", "Why?", {}, "Cancel", {"Send"})->show();
    EXPECT_EQ(type(byText("Name"), "x").error, "an alert (\"Report\") is in front");
}

TEST_F(TypingTest, TypesIntoAFieldInsideTheFrontAlertAndClearsATextView) {
    auto alert = kit::AlertView::create("Report", "Why?", {}, "Cancel", {"Send"});
    auto reason = kit::TextField::create(Rect(12, 45, 260, 25));
    reason->setPlaceholder("Reason");
    alert->addSubview(reason);
    alert->show();
    EXPECT_EQ(kit::FirstResponder::current(), reason);  // the alert's field takes the keyboard
    EXPECT_TRUE(type("spa"));
    // The alert's field is found by its placeholder, and the new text is added after what was
    // typed, giving "spam".
    EXPECT_TRUE(type(byText("Reason"), "m"));
    EXPECT_EQ(reason->text(), "spam");
    EXPECT_TRUE(pressAlertButton("Send"));

    auto note = kit::TextView::create(Rect(0, 0, 320, 100));
    screen->view()->addSubview(note);
    // A text view keeps the newline as text instead of treating it as a return.
    EXPECT_TRUE(type(note, "two\nlines"));
    EXPECT_EQ(note->text(), "two\nlines");
    EXPECT_TRUE(clear(note));
    EXPECT_EQ(note->text(), "");
}

// The delete key removes the character before the caret, as a person's keyboard does: a whole
// character (a pair of UTF-16 units for an emoji), asking the delegate first; an empty field stays so.
TEST_F(TypingTest, TheDeleteKeyRemovesTheCharacterBeforeTheCaret) {
    EXPECT_EQ(deleteBackward().error, "no field is being edited");
    ASSERT_TRUE(type(screen->field, "a\xF0\x9F\x98\x80"));
    EXPECT_TRUE(deleteBackward());
    EXPECT_EQ(screen->field->text(), "a");
    // Asking for 3 deletions with one character left empties the field without failing.
    EXPECT_TRUE(deleteBackward(3));
    EXPECT_EQ(screen->field->text(), "");
    EXPECT_EQ(screen->log.back(), "change ");  // asked with an empty replacement

    auto note = kit::TextView::create(Rect(0, 0, 320, 100));
    screen->view()->addSubview(note);
    ASSERT_TRUE(type(note, "ab\xC3\xA9"));
    EXPECT_TRUE(deleteBackward(2));
    EXPECT_EQ(note->text(), "a");
}

}  // namespace
