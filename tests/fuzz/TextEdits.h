#pragma once
// Edits of a long wrapped text, each laid out as a text view lays it out (TextLayout.h laidText,
// from an earlier layout where it can) and checked against the same text laid out whole: the same
// lines, breaks, widths, heights, size and drawn pixels. The edits come from a script of bytes, a
// fuzzer's input or a seeded generator's, so that both drive one interpreter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/TextAlignment.h"
#include "ui/TextMetrics.h"

namespace textedits {

struct LayoutShape {
    const char* name;
    double width;  // whole points
    double pointSize;  // odd and even sizes, whose lines start between the drawing's steps or on them
    kit::LineBreakMode mode;
    kit::TextAlignment alignment;
};
const std::vector<LayoutShape>& layoutShapes();

// What is typed, pasted and inserted: Latin words, and one of each kind that leans on its
// neighbours (right-to-left words, neutral-only runs, lone marks, joiners, variation selectors,
// keycaps, Thai and Devanagari, tabs, line breaks, brackets and quotes, CJK with small kana and
// sound marks, emoji sequences, words wider than a line).
const std::vector<std::string>& editPieces();
// Pieces of one kind with no space in them, which typed and pasted one after another run on as one
// word wider than a line, wrapped between characters.
struct UnbrokenWord {
    const char* name;
    std::vector<std::string> pieces;
};
// Latin letters, digits, Thai, CJK, emoji and a mix of them.
const std::vector<UnbrokenWord>& unbrokenWords();

// Lays each text out as a text view does and as a whole, and tells how they differ. Texts are
// drawn at the device's scale of 2.
class WholeLayoutCheck {
public:
    explicit WholeLayoutCheck(const LayoutShape& shape) : shape_(shape) {}
    // Empty when `text` lays out alike both ways: lines, sizes and, with `draw`, pixels.
    std::string difference(const std::string& text, bool draw);
    std::size_t checks() const { return checks_; }
    std::size_t continued() const { return continued_; }  // texts laid out in part, from an earlier one's lines
    // Texts laid out in part from a line that starts inside a word (an ASCII letter after a letter or digit).
    std::size_t continuedWithinWord() const { return continuedWithinWord_; }
    // Texts laid out in part whose drawing laid them out again, whole.
    std::size_t relaidToDraw() const { return relaidToDraw_; }

private:
    double wholeWidthOnce();
    std::vector<std::uint8_t> drawn(const std::string& text, double boxWidth, double height) const;

    const LayoutShape& shape_;
    std::size_t checks_ = 0;
    std::size_t continued_ = 0;
    std::size_t continuedWithinWord_ = 0;
    std::size_t relaidToDraw_ = 0;
    std::size_t wholeLayouts_ = 0;
};

struct EditOutcome {
    std::string difference;  // empty while every edit laid out as the whole text
    std::size_t edits = 0;
    std::size_t continued = 0;  // edits laid out in part, from an earlier text's lines
    std::size_t continuedWithinWord = 0;  // of those, edits laid out from a line that starts inside a word
};

// Runs `script` on a text that starts as a Latin paragraph long enough to be continued, in `shape`,
// stopping at the first edit whose layout differs from the whole text's. Each byte picks an edit:
// typing a piece a character at a time, pasting pieces or raw bytes, deleting characters at the
// end, inserting a piece into the middle or deleting from the middle. Pixels are compared after
// every `drawEvery`th edit and the last.
EditOutcome runEdits(std::string_view script, const LayoutShape& shape, std::size_t drawEvery);
// The same with the pieces of `word`, on a text whose paragraph ends in a long run of them.
EditOutcome runEdits(std::string_view script, const LayoutShape& shape, std::size_t drawEvery,
                     const UnbrokenWord& word);

}  // namespace textedits
