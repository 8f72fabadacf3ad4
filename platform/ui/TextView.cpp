/*
 * Keeps an editable text and a selection in UTF-16 units, and routes each edit through the
 * delegate. Typing, pasting and deleting first take first responder; then replaceSelection asks
 * the delegate, rewrites the text and puts the caret after the insertion. Sizes come from
 * sizeWithFont within an 8-point inset: 16 off the width, 16 added to the height.
 */
#include "ui/TextView.h"

#include <algorithm>
#include <string_view>

#include "ui/LineEnds.h"
#include "ui/TextMetrics.h"

namespace kit {

void TextView::setText(std::string text) {
    text_ = std::move(text);
    // Setting the text puts the caret at its end, e.g. "ab😀" gives {4, 0}.
    selectedRange_ = {utf16Length(text_), 0};
}

void TextView::setSelectedRange(TextRange range) {
    const std::size_t length = utf16Length(text_);
    range.location = std::min(range.location, length);
    // The location is clamped first, so length - location cannot wrap below zero.
    range.length = std::min(range.length, length - range.location);
    selectedRange_ = range;
}

Size TextView::contentSize() const {
    const double width = frame().width();
    const Size text = sizeWithFont(text_, font_, {std::max(width - 16, 0.0), kUnlimitedExtent});
    return {width, text.height + 16};
}

std::optional<Rect> TextView::caretRect() const {
    const double width = std::max(frame().width() - 16, 0.0);
    const std::size_t end = utf8Offset(text_, selectedRange_.location);
    // At the end of a text whose last line has text, the caret ends the text's own layout (the one
    // its content size has). Elsewhere a zero-width space stands for it: a line end before it
    // starts the caret's line.
    const bool atEnd = end == text_.size() && !text_.empty() && lineEndBefore(text_, end) == 0;
    const double bottom =
        8 + sizeWithFont(atEnd ? text_ : text_.substr(0, end) + "\u200B", font_, {width, kUnlimitedExtent}).height;
    const double line = font_.pointSize * 1.2;
    // The caret starts one line above the measured bottom and is a line plus 8 tall. With a
    // 10-point font, the line is 12 and the bottom is 8 + 12 = 20, giving y 8 and height 20.
    return Rect(8, bottom - line, 2, line + 8);
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!editable_) return false;
    // Holds a strong reference for the rest of the call while delegate code runs.
    auto self = strongSelf<TextView>();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    return FirstResponder::take(self, [this] {
        if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    });
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = strongSelf<TextView>();
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    FirstResponder::resign(*this, [this] { endEditing(); });
    return true;
}

// Asks the delegate and ends editing directly, without the first-responder check or
// FirstResponder::resign that resignFirstResponder uses.
bool TextView::yieldFirstResponder() {
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    endEditing();
    return true;
}

void TextView::endEditing() {
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

void TextView::replaceSelection(const std::string& replacement) {
    setSelectedRange(selectedRange_);  // the text may have changed under it
    const TextRange range = selectedRange_;
    if (auto d = delegate(); d && !d->textViewShouldChangeTextInRange(*this, range, replacement)) return;
    text_ = replacingRange(text_, range, replacement);
    // The caret lands after the inserted text in UTF-16 units: replacing {1, 2} with "😀" leaves
    // {3, 0}.
    selectedRange_ = {range.location + utf16Length(replacement), 0};
    if (auto d = delegate()) d->textViewDidChange(*this);
    if (isFirstResponder()) FirstResponder::revealCaret();
}

bool TextView::typeText(std::string_view text) {
    auto self = strongSelf<TextView>();
    if (!becomeFirstResponder()) return false;
    for (const CodePoint& c : decodeUTF8(text)) {
        // Each code point is its own replacement, so the delegate may refuse or resign between
        // them. A malformed byte goes in as its original byte.
        if (!isFirstResponder()) break;
        replaceSelection(std::string(text.substr(c.offset, c.size)));
    }
    return true;
}

bool TextView::deleteBackward() {
    auto self = strongSelf<TextView>();
    if (!becomeFirstResponder()) return false;
    setSelectedRange(selectedRange_);
    if (selectedRange_.length == 0) {
        const TextRange before = characterBefore(text_, selectedRange_.location);
        // At the start of the text there is nothing to delete, yet the call still reports success.
        if (before.length == 0) return true;
        selectedRange_ = before;
    }
    replaceSelection("");
    return true;
}

bool TextView::paste(std::string_view text) {
    auto self = strongSelf<TextView>();
    if (!becomeFirstResponder()) return false;
    replaceSelection(std::string(text));
    return true;
}

void TextView::describe(Dict& out) const {
    View::describe(out);
    out.set("text", text_);
    if (text_.empty() && !placeholder_.empty()) out.set("placeholder", placeholder_);
    if (isEditing()) out.set("editing", true);
}

}  // namespace kit
