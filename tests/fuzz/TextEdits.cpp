/*
 * Byte scripts become edits of a wrapped text, and after each edit the layout is checked against a
 * fresh one. runEdits builds the starting text. runEditsFrom reads the script through a
 * ScriptReader, applies one edit per opcode byte, and hands every resulting text to a single
 * WholeLayoutCheck. That checker lays the text out at the shape's width, where an earlier layout
 * may be continued, and again at a width that no earlier layout can match. It then compares lines,
 * sizes and, on some checks, pixels, and its running counters are copied into the EditOutcome
 * after each check.
 */
#include "TextEdits.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLayout.h"
#include "ui/TextUnits.h"

namespace textedits {
namespace {

constexpr double kDrawScale = 2;  // the device's

constexpr std::size_t kLongestText = 4000;  // bytes; longer edits are left out
constexpr std::size_t kMostEdits = 160;     // per script, so that any script runs briefly

// The paragraph every script starts from, past the bytes a text must share to be continued.
std::string startingText() {
    static const char* const kWords[] = {"The ", "third ", "page ", "stops ", "after ", "a ", "like, ", "every ",
                                         "time. ", "Then ", "nothing ", "moves. "};
    std::string text;
    // Whole words are appended until the text reaches 600 bytes, so it ends on a word boundary a
    // little past that size.
    for (std::size_t i = 0; text.size() < 600; ++i) text += kWords[i % std::size(kWords)];
    return text;
}

class ScriptReader {
public:
    explicit ScriptReader(std::string_view script) : script_(script) {}
    bool more() const { return at_ < script_.size(); }
    // An exhausted script reads as zero bytes, so an opcode whose operands are cut off still runs,
    // with zeros.
    std::uint8_t next() { return more() ? static_cast<std::uint8_t>(script_[at_++]) : 0; }
    // Takes fewer than `count` bytes when fewer are left, and never reads past the end.
    std::string_view take(std::size_t count) {
        const std::string_view taken = script_.substr(at_, count);
        at_ += taken.size();
        return taken;
    }

private:
    std::string_view script_;
    std::size_t at_ = 0;
};

// The byte offsets where the text's characters start, and its end.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (const kit::CodePoint& c : kit::decodeUTF8(text)) starts.push_back(c.offset);
    // The end offset is always appended, so even an empty text yields one boundary, {0}.
    starts.push_back(text.size());
    return starts;
}

// A character boundary of `text` picked by two script bytes, anywhere from its start to its end.
std::size_t boundaryPicked(std::string_view text, ScriptReader& reader) {
    const std::vector<std::size_t> starts = characterStarts(text);
    const std::size_t high = reader.next();
    const std::size_t pick = high << 8 | reader.next();
    // The two bytes give a pick from 0 to 65535, scaled onto the list of boundaries. With 3
    // boundaries, pick 0 gives index 0 and pick 65535 gives 65535*3/65536 = 2, which is the end.
    return starts[pick * starts.size() / 65536];
}

// Keeps a reported text on one line by spelling out newlines and tabs.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

}  // namespace

std::string WholeLayoutCheck::difference(const std::string& text, bool draw) {
    ++checks_;
    const kit::Font font = kit::Font::named("Helvetica", shape_.pointSize);
    // The engine's running count of laid-out bytes, sampled around this one call, shows how much
    // of the text was actually laid out.
    const std::size_t before = kit::textBytesLaidOut();
    const auto laid = kit::laidText(text, font, shape_.width, shape_.mode, shape_.alignment);
    const std::size_t laidOut = kit::textBytesLaidOut() - before;
    // Fewer bytes laid out than the text holds means the layout resumed from an earlier text's
    // lines. Zero laid-out bytes counts as no layout at all.
    const bool continued = laidOut > 0 && laidOut < text.size();
    if (continued) {
        ++continued_;
        // This points at the first byte laid out anew. from[-1] is valid because laidOut <
        // text.size() puts it past the start.
        const auto from = reinterpret_cast<const unsigned char*>(text.data()) + text.size() - laidOut;
        if (std::isalpha(from[0]) && std::isalnum(from[-1])) ++continuedWithinWord_;
    }
    // A width that changes on every call, so the second layout cannot reuse any earlier one.
    const double wholeWidth = wholeWidthOnce();
    const auto whole = kit::laidText(text, font, wholeWidth, shape_.mode, shape_.alignment);
    std::ostringstream difference;
    if (laid->lines().size() != whole->lines().size()) {
        difference << laid->lines().size() << " lines against " << whole->lines().size();
    } else {
        // The loop stops at the first differing line, because tellp() becomes nonzero once
        // something is written.
        for (std::size_t i = 0; i < whole->lines().size() && difference.tellp() == 0; ++i) {
            const kit::LaidLine& a = laid->lines()[i];
            const kit::LaidLine& b = whole->lines()[i];
            if (a.begin != b.begin || a.end != b.end || a.width != b.width || a.height != b.height)
                difference << "line " << i << " [" << a.begin << ", " << a.end << ") " << a.width << "x" << a.height
                           << " against [" << b.begin << ", " << b.end << ") " << b.width << "x" << b.height;
        }
    }
    const kit::Size size = laid->logicalSize();
    const kit::Size wholeSize = whole->logicalSize();
    // Sizes are compared only when the lines agree, so each report names a single difference.
    if (difference.tellp() == 0 && size != wholeSize)
        difference << "size " << size.width << "x" << size.height << " against " << wholeSize.width << "x"
                   << wholeSize.height;
    if (difference.tellp() == 0 && draw) {
        const std::size_t layoutsBefore = kit::textLayoutCount();
        // Both drawings use the whole layout's height. If they used the continued layout's height,
        // a height difference could hide behind equal canvases.
        const std::vector<std::uint8_t> pixels = drawn(text, shape_.width, wholeSize.height);
        // A drawing that adds to the engine's layout count has laid the text out again rather than
        // using the continued layout.
        if (continued && kit::textLayoutCount() != layoutsBefore) ++relaidToDraw_;
        if (pixels != drawn(text, wholeWidth, wholeSize.height)) difference << "other pixels";
    }
    if (difference.tellp() == 0) return {};
    return std::string(shape_.name) + ": " + difference.str() + "; text \"" + escaped(text) + "\"";
}

// A width that lays out as the shape's (it differs by far less than the engine's unit) and that no
// text kept has, so that the text is laid out whole.
double WholeLayoutCheck::wholeWidthOnce() {
    // The width is nudged by 1e-7 to 4.096e-4 points. The first call adds 1e-7, the 4096th adds
    // 4.096e-4, and the 4097th starts over at 1e-7.
    return shape_.width + 1e-7 * static_cast<double>(1 + wholeLayouts_++ % 4096);
}

std::vector<std::uint8_t> WholeLayoutCheck::drawn(const std::string& text, double boxWidth, double height) const {
    // One extra row, so a line's partly covered last pixel row is still drawn.
    const double h = std::ceil(height) + 1;
    // The canvas is always the shape's width, so the two drawings have equal pixel counts even
    // though their text boxes differ in width.
    kit::Canvas canvas(kit::Rect(0, 0, shape_.width, h), kDrawScale);
    const kit::TextStyle style{
        .font = kit::Font::named("Helvetica", shape_.pointSize), .alignment = shape_.alignment, .lines = 0, .centreVertically = false, .mode = shape_.mode};
    canvas.text(text, kit::Rect(0, 0, boxWidth, h), style);
    return canvas.picture()->rgba();
}

const std::vector<LayoutShape>& layoutShapes() {
    static const std::vector<LayoutShape> shapes = {
        {"word wrap", 280, 14, kit::LineBreakMode::WordWrap, kit::TextAlignment::Left},
        {"word wrap at 13 points", 284, 13, kit::LineBreakMode::WordWrap, kit::TextAlignment::Left},
        {"centred", 180, 15, kit::LineBreakMode::WordWrap, kit::TextAlignment::Center},
        {"character wrap", 150, 17, kit::LineBreakMode::CharacterWrap, kit::TextAlignment::Left},
        {"right aligned", 120, 12, kit::LineBreakMode::WordWrap, kit::TextAlignment::Right},
    };
    return shapes;
}

const std::vector<std::string>& editPieces() {
    static const std::vector<std::string> pieces = {
        "The ", "third ", "page ", "stops ", "after ", "a ", "like, ", "every ", "time. ", "Then ", "moves ",
        "مرحبا ", "שלום ", "1000, ", "1001, ", "... ", "😀 ", "👍 ",
        " \u0301", " \u0308", " \u0E31", " \u093F", " \uFE0F", " \u20E3", " \U0001F3FD", "e\u0301t\u00e9 ",
        "👨\u200D👩\u200D👧 ", "a\u200Db\u200Cc ", "☺\uFE0F ", "✌\uFE0E ", "1\uFE0F\u20E3 ", "#\u20E3",
        "ภาษาไทย ", "สวัสดีครับ", "नमस्ते ", "कि ", "\t", "\n", "\n\n", "(a [b] ", ") ", "“quoted” ",
        "漢字かな", "，", "「引用」", "ホーム画面に飾ります。", "コーヒー", "ちょっと", "人々", "、", "🇯🇵🇫🇷 ", "🏳\uFE0F\u200D🌈", "Pneumonoultramicroscopicsilicovolcanoconiosis ",
    };
    return pieces;
}

const std::vector<UnbrokenWord>& unbrokenWords() {
    static const std::vector<UnbrokenWord> words = {
        {"Latin", {"Supercalifragilistic", "expialidocious", "Pneumonoultra", "x"}},
        {"digits", {"31415926535", "8979323846", "0"}},
        {"Thai", {"ภาษาไทยสวัสดีครับ", "กรุงเทพมหานคร"}},
        {"CJK", {"漢字かなホーム画面", "壁紙とアイコン", "ちょっと", "，"}},
        {"emoji", {"😀😀😀", "👍🏽😀👨\u200D👩\u200D👧", "🇯🇵🇫🇷", "☺\uFE0F"}},
        {"mixed", {"Wallpaper2026icons", "abc漢字def", "x😀y", "e\u0301te\u0301", "ภาษาthai", "Waves"}},
    };
    return words;
}

namespace {

// Runs `script` from `start`, with `pieces` to type, paste and insert (runEdits).
EditOutcome runEditsFrom(std::string start, const std::vector<std::string>& pieces, std::string_view script,
                         const LayoutShape& shape, std::size_t drawEvery) {
    EditOutcome outcome;
    WholeLayoutCheck checker(shape);
    const auto check = [&](const std::string& text, bool last = false) {
        // Draws when this check will be a multiple of drawEvery. With drawEvery 10 and 9 checks
        // done, (9+1)%10 is 0, so the 10th check draws.
        outcome.difference = checker.difference(text, last || (checker.checks() + 1) % drawEvery == 0);
        outcome.edits = checker.checks();
        outcome.continued = checker.continued();
        outcome.continuedWithinWord = checker.continuedWithinWord();
        if (!outcome.difference.empty()) outcome.difference = "edit " + std::to_string(outcome.edits) + ", " + outcome.difference;
        return outcome.difference.empty();
    };
    ScriptReader reader(script);
    std::string text = std::move(start);
    // The starting text is the first check, so it counts in `edits`.
    if (!check(text)) return outcome;
    const auto piece = [&] { return pieces[reader.next() % pieces.size()]; };
    const auto edit = [&](std::string edited) {
        // An over-long text is skipped and counts as alike. The text is then left as it was, and
        // nothing is checked.
        if (edited.size() > kLongestText) return true;
        text = std::move(edited);
        return check(text);
    };
    // The limit is tested only between opcodes, so one typed or deleting opcode can carry `edits`
    // a few checks past kMostEdits.
    while (reader.more() && outcome.edits < kMostEdits) {
        // Of the eight values, three pick typing, so typing is the most common edit.
        const std::uint8_t kind = reader.next() % 8;
        bool alike = true;
        if (kind <= 2) {  // typed at the end, a character at a time
            const std::string typed = piece();
            for (const kit::CodePoint& c : kit::decodeUTF8(typed))
                if (!(alike = edit(text + typed.substr(c.offset, c.size)))) break;
        } else if (kind == 3) {  // pasted at the end
            std::string pasted;
            for (int count = 1 + reader.next() % 16; count > 0; --count) pasted += piece();
            alike = edit(text + pasted);
        } else if (kind == 4) {  // bytes of any kind pasted at the end
            // The length byte gives 0 to 15 raw bytes, and 0 re-checks the unchanged text.
            alike = edit(text + std::string(reader.take(reader.next() % 16)));
        } else if (kind == 5) {  // deleted at the end, a character at a time
            for (int count = 1 + reader.next() % 8; count > 0 && !text.empty() && alike; --count)
                alike = edit(text.substr(0, kit::decodeUTF8(text).back().offset));
        } else if (kind == 6) {  // inserted into the middle
            const std::size_t at = boundaryPicked(text, reader);
            std::string edited = text;
            edited.insert(at, piece());
            alike = edit(std::move(edited));
        } else {  // deleted from the middle
            const std::size_t from = boundaryPicked(text, reader);
            const std::vector<std::size_t> starts = characterStarts(std::string_view(text).substr(from));
            // The offsets of the tail after `from` are searched for 1 to 24 characters onward,
            // clamped to the tail's end. For a tail "ab" with offsets {0,1,2}, asking for 5 gives
            // min(5,2) = 2, which deletes both characters.
            const std::size_t to = from + starts[std::min<std::size_t>(1 + reader.next() % 24, starts.size() - 1)];
            alike = edit(text.substr(0, from) + text.substr(to));
        }
        if (!alike) return outcome;
    }
    // The closing check always draws, and its result replaces the outcome.
    check(text, true);
    return outcome;
}

}  // namespace

EditOutcome runEdits(std::string_view script, const LayoutShape& shape, std::size_t drawEvery) {
    return runEditsFrom(startingText(), editPieces(), script, shape, drawEvery);
}

EditOutcome runEdits(std::string_view script, const LayoutShape& shape, std::size_t drawEvery,
                     const UnbrokenWord& word) {
    constexpr std::size_t kWordBytes = 400;  // lines wrapped within the word, kept as it grows
    std::string start = startingText();
    const std::size_t wordEnds = start.size() + kWordBytes;
    // Whole pieces are cycled, so the run can end a few bytes past 400. From here on, edits draw
    // only from the word's pieces.
    for (std::size_t i = 0; start.size() < wordEnds; ++i) start += word.pieces[i % word.pieces.size()];
    return runEditsFrom(std::move(start), word.pieces, script, shape, drawEvery);
}

}  // namespace textedits
