#include "ui/TextLayout.h"

#include <fribidi.h>
#include <pango/pangocairo.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UTF8.h"
#include "ui/LineEnds.h"
#include "ui/TextLayoutLineStart.h"
#include "ui/TextMetrics.h"
#include "ui/TextUnits.h"

namespace kit {
namespace {

// Every font is a sans-serif as wide as the phone's, then a wider face for the scripts it lacks, a
// CJK face; the system's fallback (its colour emoji face among them) draws the rest.
constexpr const char* kFamilies = "Liberation Sans,DejaVu Sans,WenQuanYi Micro Hei,sans-serif";

struct FontDescriptions {
    std::map<std::pair<std::string, double>, PangoFontDescription*> byFont;
    ~FontDescriptions() {
        for (auto& [font, description] : byFont) pango_font_description_free(description);
    }
};

const PangoFontDescription* descriptionOf(const Font& font) {
    thread_local FontDescriptions descriptions;
    const auto key = std::make_pair(font.name, font.pointSize);
    if (auto found = descriptions.byFont.find(key); found != descriptions.byFont.end()) return found->second;
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, kFamilies);
    if (font.isBold()) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    if (font.name.find("Italic") != std::string::npos || font.name.find("Oblique") != std::string::npos)
        pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    const double size = std::isfinite(font.pointSize) ? std::clamp(font.pointSize, 1.0, 500.0) : 17;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    descriptions.byFont.emplace(key, description);
    return description;
}

// The text as the engine is given it, its offsets unchanged but for the marks (paragraphMarks):
// each byte that starts no valid character as "?", and every line end (LineEnds.h) starting a line
// after it as "\n" does: U+0085, which the engine does not break at, as CR LF, and U+2028 that ends a
// paragraph (or the text), after which the engine starts no line, as U+2029.
std::string engineText(std::string_view text) {
    std::string out(text);
    const std::vector<CodePoint> characters = decodeUTF8(text);
    bool paragraphEnds = true;  // after the character looked at
    for (auto c = characters.rbegin(); c != characters.rend(); ++c) {
        if (c->value == 0xFFFD && c->size == 1) out[c->offset] = '?';
        else if (c->value == 0x85) out.replace(c->offset, c->size, "\r\n");
        else if (c->value == 0x2028 && paragraphEnds) out.replace(c->offset, c->size, "\u2029");
        paragraphEnds = isLineEnd(c->value) && (c->value != 0x2028 || paragraphEnds);
    }
    return out;
}

constexpr std::string_view kLeftToRightMark = "\u200E";
constexpr std::string_view kRightToLeftMark = "\u200F";
constexpr std::size_t kMarkSize = kLeftToRightMark.size();  // either mark's
static_assert(kRightToLeftMark.size() == kMarkSize);

// A paragraph of the text as the engine is given it, and its direction as the bidirectional
// algorithm gives it (P2, P3) and as the engine reads it.
struct Paragraph {
    std::size_t start;
    bool rightToLeft;  // by the first character of type L, R or AL outside any isolate
    // By the engine's first strong character, embeddings and overrides among them, isolates looked
    // into; none when it finds none.
    std::optional<bool> engineReads;
};

// Whether the character is one of type L (false) or R or AL (true) by the bidirectional algorithm;
// none for any other type.
std::optional<bool> strongDirection(UCharDirection direction) {
    if (direction == U_LEFT_TO_RIGHT) return false;
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    return std::nullopt;
}

// The same by the engine's table, by which an embedding or override is a strong character.
std::optional<bool> engineDirection(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    if (!FRIBIDI_IS_STRONG(type)) return std::nullopt;
    return FRIBIDI_IS_RTL(type);
}

// The paragraphs of `shown` that hold anything, as the engine is given it: ended by CR, "\n", CR LF
// and U+2029. Within each, what an isolate initiator (LRI, RLI, FSI) opens up to its matching PDI,
// or to the paragraph's end, is skipped for its direction; a PDI that matches none is no strong
// character, nor is an embedding, an override or a PDF. A paragraph with no strong character runs
// left to right.
std::vector<Paragraph> paragraphsOf(std::string_view shown) {
    std::vector<Paragraph> paragraphs;
    std::size_t start = 0;
    std::optional<bool> strong;
    std::optional<bool> engineReads;
    int isolates = 0;  // open around the character looked at
    const auto close = [&](std::size_t end) {
        if (end > start) paragraphs.push_back({start, strong.value_or(false), engineReads});
        strong.reset();
        engineReads.reset();
        isolates = 0;
    };
    for (const CodePoint& c : decodeUTF8(shown)) {
        if (c.offset < start) continue;  // the LF of a CR LF
        if (c.value == '\n' || c.value == '\r' || c.value == 0x2029) {
            close(c.offset);
            const bool crlf = c.value == '\r' && shown.substr(c.offset + 1, 1) == "\n";
            start = c.offset + c.size + (crlf ? 1 : 0);
            continue;
        }
        if (!engineReads) engineReads = engineDirection(c.value);
        if (strong) continue;
        const auto direction = u_charDirection(static_cast<UChar32>(c.value));
        if (direction == U_LEFT_TO_RIGHT_ISOLATE || direction == U_RIGHT_TO_LEFT_ISOLATE ||
            direction == U_FIRST_STRONG_ISOLATE)
            ++isolates;
        else if (direction == U_POP_DIRECTIONAL_ISOLATE && isolates > 0)
            --isolates;
        else if (isolates == 0)
            strong = strongDirection(direction);
    }
    close(shown.size());
    return paragraphs;
}

// A mark of a paragraph's direction that the engine reads as a strong character and shows as
// nothing, put at the paragraph's start.
struct Mark {
    std::size_t at;
    bool rightToLeft;
};

// The marks that make the engine lay each of `paragraphs` out in its own direction: one on the
// first, from whose direction the engine then starts (and after which a combining mark that starts
// the text shows as after any character, not on a dotted circle of its own), and one on each after
// it where the engine would read another direction: that of its first strong character or, without
// one, that of the paragraph before.
std::vector<Mark> paragraphMarks(const std::vector<Paragraph>& paragraphs) {
    std::vector<Mark> marks;
    bool carried = false;
    for (const Paragraph& paragraph : paragraphs) {
        if (marks.empty() || paragraph.engineReads.value_or(carried) != paragraph.rightToLeft)
            marks.push_back({paragraph.start, paragraph.rightToLeft});
        carried = paragraph.rightToLeft;
    }
    return marks;
}

// Whether `text` holds a mark of a direction (U+200E, U+200F) at `at`.
bool isMarkAt(std::string_view text, std::size_t at) {
    const std::string_view mark = text.substr(at, kMarkSize);
    return mark == kLeftToRightMark || mark == kRightToLeftMark;
}

// The attributes of a layout of `laid`, whose paragraphs that hold anything start at `starts`: no
// hyphen where a line breaks within a word, and no break between the marks of a direction that
// start a paragraph (put there or the text's own) and the character after them, where the engine
// would break were the character wider than the line, the marks left a line of their own.
PangoAttrList* layoutAttributes(std::string_view laid, const std::vector<std::size_t>& starts) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    for (const std::size_t start : starts) {
        std::size_t at = start;
        while (isMarkAt(laid, at)) at += kMarkSize;
        char32_t next = 0;
        const std::size_t size = utf8::sequence(laid.substr(at), next);
        if (at == start || size == 0 || isLineEnd(next)) continue;
        PangoAttribute* unbroken = pango_attr_allow_breaks_new(FALSE);
        unbroken->start_index = static_cast<guint>(start);
        unbroken->end_index = static_cast<guint>(at + size);
        pango_attr_list_insert(attributes, unbroken);
    }
    return attributes;
}

GQuark marksQuark() {
    static const GQuark quark = g_quark_from_static_string("kit-paragraph-marks");
    return quark;
}

// The text offsets of the marks the layout's text holds, in order; none when it holds none.
const std::vector<std::size_t>* marksOf(PangoLayout* layout) {
    return static_cast<const std::vector<std::size_t>*>(g_object_get_qdata(G_OBJECT(layout), marksQuark()));
}

// The offset into a layout's text, whose marks lie at the text offsets `marks`, of the text offset
// `at` (a mark's for the offset of the paragraph it starts).
std::size_t layoutOffset(const std::vector<std::size_t>& marks, std::size_t at) {
    const auto before = static_cast<std::size_t>(std::lower_bound(marks.begin(), marks.end(), at) - marks.begin());
    return at + before * kMarkSize;
}

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

// The advance of the glyphs of `line` that show its bytes from `from` on, wherever the line's
// direction places them.
int advanceFrom(PangoLayoutLine* line, std::size_t from) {
    int advance = 0;
    for (GSList* run = line->runs; run; run = run->next) {
        const auto* item = static_cast<PangoGlyphItem*>(run->data);
        const PangoGlyphString* glyphs = item->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i)
            if (static_cast<std::size_t>(item->item->offset + glyphs->log_clusters[i]) >= from)
                advance += glyphs->glyphs[i].geometry.width;
    }
    return advance;
}

thread_local std::size_t layoutsMade = 0;
thread_local std::size_t bytesLaidOut = 0;

bool limits(double width) { return width > 0 && width < kUnlimitedExtent; }

// The options every text context shares.
void prepareTextContext(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

struct TextContext {
    PangoContext* context = nullptr;
    ~TextContext() {
        if (context) g_object_unref(context);
    }
};

PangoContext* textContext() {
    thread_local TextContext shared;
    if (!shared.context) {
        shared.context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        prepareTextContext(shared.context);
    }
    return shared.context;
}

PangoLayout* newTextLayout(std::string_view text, const Font& font, double width, LineBreakMode mode,
                           TextAlignment alignment) {
    PangoLayout* layout = pango_layout_new(textContext());
    pango_layout_set_font_description(layout, descriptionOf(font));
    if (limits(width)) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                           : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
    }
    setLayoutText(layout, text);
    return layout;
}

// What shapes a layout: the wrapping and the alignment count only within a width.
struct LayoutKey {
    std::string text;
    std::string fontName;
    double pointSize;
    double width;
    bool characterWrap;
    TextAlignment alignment;
    bool operator==(const LayoutKey&) const = default;
};

struct LaidTexts {
    static constexpr std::size_t kKept = 16;
    std::vector<std::pair<LayoutKey, std::shared_ptr<const LaidText>>> recent;  // the latest last
};

bool sameShape(const LayoutKey& a, const LayoutKey& b) {
    return a.fontName == b.fontName && a.pointSize == b.pointSize && a.width == b.width &&
           a.characterWrap == b.characterWrap && a.alignment == b.alignment;
}

// Whether every paragraph of the text runs left to right from whatever byte a layout starts at: no
// character runs right to left, is an Arabic digit, embeds, overrides or isolates a direction, or
// is unassigned (whose direction the layout engine may know otherwise).
bool leftToRightOnly(std::string_view text) {
    for (const CodePoint& c : decodeUTF8(text)) {
        if (c.value < 0x80) continue;
        if (u_charType(static_cast<UChar32>(c.value)) == U_UNASSIGNED) return false;
        switch (u_charDirection(static_cast<UChar32>(c.value))) {
            case U_RIGHT_TO_LEFT:
            case U_RIGHT_TO_LEFT_ARABIC:
            case U_ARABIC_NUMBER:
            case U_LEFT_TO_RIGHT_EMBEDDING:
            case U_LEFT_TO_RIGHT_OVERRIDE:
            case U_RIGHT_TO_LEFT_EMBEDDING:
            case U_RIGHT_TO_LEFT_OVERRIDE:
            case U_POP_DIRECTIONAL_FORMAT:
            case U_LEFT_TO_RIGHT_ISOLATE:
            case U_RIGHT_TO_LEFT_ISOLATE:
            case U_FIRST_STRONG_ISOLATE:
            case U_POP_DIRECTIONAL_ISOLATE: return false;
            default: break;
        }
    }
    return true;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAsciiLetterOrDigit(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Whether no bracket the engine pairs to give a closing one the script of its opening one is open
// at the end of `paragraph`: the ASCII ones each closed by the latest open one, no other kind.
bool bracketsClosed(std::string_view paragraph) {
    static constexpr std::string_view kOpening = "([{<";
    static constexpr std::string_view kClosing = ")]}>";
    std::string open;
    for (const CodePoint& c : decodeUTF8(paragraph)) {
        if (c.value < 0x80) {
            const char ascii = static_cast<char>(c.value);
            if (kOpening.find(ascii) != std::string_view::npos) {
                open += ascii;
            } else if (const auto closing = kClosing.find(ascii); closing != std::string_view::npos) {
                if (open.empty() || open.back() != kOpening[closing]) return false;
                open.pop_back();
            }
            continue;
        }
        switch (u_charType(static_cast<UChar32>(c.value))) {
            case U_START_PUNCTUATION:
            case U_END_PUNCTUATION:
            case U_INITIAL_PUNCTUATION:
            case U_FINAL_PUNCTUATION: return false;
            default: break;
        }
    }
    return open.empty();
}

// Where the character before the one at `at` starts.
std::size_t characterStartBefore(std::string_view text, std::size_t at) {
    std::size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
}

// Whether the character at `at` is a Han, hiragana or katakana letter that stands alone between
// line breaks: its script its own, its font chosen by it alone, and a break allowed on each side
// whatever lies beyond (no small kana or sound mark, which lean on the letter before).
bool isIdeographicLetter(std::string_view text, std::size_t at) {
    char32_t c = 0;
    if (utf8::sequence(text.substr(at), c) == 0) return false;
    const auto character = static_cast<UChar32>(c);
    if (u_getIntPropertyValue(character, UCHAR_LINE_BREAK) != U_LB_IDEOGRAPHIC) return false;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(character, &status);
    return U_SUCCESS(status) && (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA);
}

// Whether the text laid out from `at` on, where a line of the whole text starts, lays out there as
// the whole does, given that the whole runs left to right and that no bracket is open before it
// (bracketsClosed), whose closing one would take its script from before the line. The line starts
// with an ASCII letter after a space, tab or line break, or after an ASCII letter or digit (a word
// wider than the line, wrapped between characters), or with an ideographic letter after another:
// the letter's script, font and shaping, and the breaks after it, owe nothing to what lies before
// it (no mark, joiner, selector or number that leans on the character before, no word a
// dictionary splits across it).
bool startsAfresh(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char before = text[at - 1];
    if (isAsciiLetter(text[at]))
        return before == ' ' || before == '\t' || before == '\n' || isAsciiLetterOrDigit(before);
    return isIdeographicLetter(text, at) && isIdeographicLetter(text, characterStartBefore(text, at));
}

// The bytes of the paragraph that holds `at` before it.
std::string_view paragraphBefore(std::string_view text, std::size_t at) {
    const std::size_t breakBefore = at == 0 ? std::string_view::npos : text.find_last_of("\r\n", at - 1);
    const std::size_t paragraph = breakBefore == std::string_view::npos ? 0 : breakBefore + 1;
    return text.substr(paragraph, at - paragraph);
}

// Below this many leading bytes in common, a text is laid out whole.
constexpr std::size_t kLeastShared = 512;
// How many shared bytes must follow a line kept's next one: what the engine looks ahead at to
// break, shape and tell characters apart.
constexpr std::size_t kSharedAhead = 32;

// The text of `key` laid out from the lines of the kept text of its shape that begins most alike,
// or none. Lines are filled greedily, and one laid out again after those kept, wholly within the
// bytes both texts share, holds what the break before it looks ahead at. The new text runs left to
// right only and the rest starts afresh (startsAfresh), else the text is laid out whole: as the
// rest starts with a strong left-to-right character, the direction of each kept line's paragraph,
// set by its first strong character, is set within the shared bytes, whatever the earlier text
// held after them.
std::shared_ptr<const LaidText> continued(const std::vector<std::pair<LayoutKey, std::shared_ptr<const LaidText>>>& recent,
                                          const LayoutKey& key) {
    const LaidText* earlier = nullptr;
    std::size_t shared = 0;
    for (const auto& [other, laid] : recent) {
        if (!sameShape(other, key)) continue;
        const auto differ = std::mismatch(other.text.begin(), other.text.end(), key.text.begin(), key.text.end());
        const auto common = static_cast<std::size_t>(differ.first - other.text.begin());
        if (common > shared) {
            shared = common;
            earlier = laid.get();
        }
    }
    if (!earlier || shared < kLeastShared) return nullptr;
    const std::vector<LaidLine>& lines = earlier->lines();
    std::size_t kept = 0;
    while (kept + 1 < lines.size() && lines[kept + 1].end + kSharedAhead <= shared) ++kept;
    if (kept == 0 || !leftToRightOnly(key.text)) return nullptr;
    while (kept > 0 && !startsAfresh(key.text, lines[kept].begin)) --kept;
    if (kept == 0 || !bracketsClosed(paragraphBefore(key.text, lines[kept].begin))) return nullptr;
    const std::size_t from = lines[kept].begin;
    PangoLayout* rest = newTextLayout(std::string_view(key.text).substr(from), Font{key.fontName, key.pointSize},
                                      key.width, key.characterWrap ? LineBreakMode::CharacterWrap : LineBreakMode::WordWrap,
                                      key.alignment);
    return std::make_shared<const LaidText>(*earlier, kept, rest, key.text);
}

}  // namespace

void setLayoutText(PangoLayout* layout, std::string_view text) {
    std::string shown = engineText(text);
    const std::vector<Paragraph> paragraphs = paragraphsOf(shown);
    const std::vector<Mark> marks = paragraphMarks(paragraphs);
    std::vector<std::size_t>* offsets = nullptr;
    if (!marks.empty()) {
        offsets = new std::vector<std::size_t>;
        offsets->reserve(marks.size());
        std::string marked;
        marked.reserve(shown.size() + marks.size() * kMarkSize);
        std::size_t from = 0;
        for (const Mark& mark : marks) {
            marked.append(shown, from, mark.at - from).append(mark.rightToLeft ? kRightToLeftMark : kLeftToRightMark);
            from = mark.at;
            offsets->push_back(mark.at);
        }
        shown = std::move(marked.append(shown, from));
    }
    std::vector<std::size_t> starts;  // of the paragraphs in the layout's text
    starts.reserve(paragraphs.size());
    for (const Paragraph& paragraph : paragraphs)
        starts.push_back(offsets ? layoutOffset(*offsets, paragraph.start) : paragraph.start);
    g_object_set_qdata_full(G_OBJECT(layout), marksQuark(), offsets,
                            [](gpointer held) { delete static_cast<std::vector<std::size_t>*>(held); });
    PangoAttrList* attributes = layoutAttributes(shown, starts);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    ++layoutsMade;
    bytesLaidOut += text.size();
}

std::size_t textOffset(PangoLayout* layout, std::size_t at) {
    const auto* marks = marksOf(layout);
    if (!marks) return at;
    // The marks before `at`: the one of index i lies i marks past its paragraph's offset.
    std::size_t before = 0;
    for (std::size_t after = marks->size(); before < after;) {
        const std::size_t middle = before + (after - before) / 2;
        if ((*marks)[middle] + middle * kMarkSize < at) before = middle + 1;
        else after = middle;
    }
    return at - before * kMarkSize;
}

std::size_t layoutOffset(PangoLayout* layout, std::size_t at) {
    const auto* marks = marksOf(layout);
    return marks ? layoutOffset(*marks, at) : at;
}

std::size_t textLayoutCount() { return layoutsMade; }

std::size_t textBytesLaidOut() { return bytesLaidOut; }

LaidText::LaidText(PangoLayout* layout, std::string_view text, const Font& font, double width, LineBreakMode mode,
                   TextAlignment alignment)
    : text_(text), font_(font), width_(width), mode_(mode), alignment_(alignment) {
    takeLines(layout, 0);
}

LaidText::LaidText(const LaidText& earlier, std::size_t kept, PangoLayout* rest, std::string_view text)
    : text_(text),
      font_(earlier.font_),
      width_(earlier.width_),
      mode_(earlier.mode_),
      alignment_(earlier.alignment_),
      lines_(earlier.lines_.begin(), earlier.lines_.begin() + static_cast<std::ptrdiff_t>(kept)),
      spots_(earlier.spots_.begin(), earlier.spots_.begin() + static_cast<std::ptrdiff_t>(kept)) {
    // Each layout's lines lie together, in the order of the text.
    for (const Spot& spot : spots_)
        if (layouts_.empty() || layouts_.back() != spot.layout)
            layouts_.push_back(static_cast<PangoLayout*>(g_object_ref(spot.layout)));
    takeLines(rest, earlier.lines_[kept].begin);
}

LaidText::~LaidText() {
    for (PangoLayout* layout : layouts_) g_object_unref(layout);
    if (whole_) g_object_unref(whole_);
}

// The layout's lines, each placed `offset` bytes further into the text.
void LaidText::takeLines(PangoLayout* layout, std::size_t offset) {
    layouts_.push_back(layout);
    const std::string_view text = pango_layout_get_text(layout);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const auto begin = static_cast<std::size_t>(line->start_index);
        std::size_t end = begin + static_cast<std::size_t>(line->length);
        end -= lineEndBefore(text.substr(begin, end - begin), end - begin);  // U+2028 lies in the line it ends
        const bool wraps = end < text.size() && lineEndAt(text, end) == 0;
        int width = logical.width;
        std::size_t inked = end;
        while (inked > begin && (text[inked - 1] == ' ' || text[inked - 1] == '\t')) --inked;
        if (inked < end && wraps) width -= advanceFrom(line, inked);
        lines_.push_back({offset + textOffset(layout, begin), offset + textOffset(layout, end), points(width),
                          points(logical.height)});
        spots_.push_back({layout, line, logical.x, logical.width, logical.height,
                          pango_layout_iter_get_baseline(iter) - logical.y});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

bool LaidText::isOneLayout() const { return layouts_.size() == 1 && lines_.front().begin == 0; }

PangoLayout* LaidText::layout() const {
    if (isOneLayout()) return layouts_.front();
    if (!whole_) whole_ = newTextLayout(text_, font_, width_, mode_, alignment_);
    return whole_;
}

Size LaidText::logicalSize() const {
    if (isOneLayout()) {
        PangoRectangle logical;
        pango_layout_get_extents(layouts_.front(), nullptr, &logical);
        return {points(logical.width), points(logical.height)};
    }
    int left = spots_.front().x;
    int right = left;
    int height = 0;
    for (const Spot& spot : spots_) {
        left = std::min(left, spot.x);
        right = std::max(right, spot.x + spot.width);
        height += spot.height;
    }
    return {points(right - left), points(height)};
}

void LaidText::draw(cairo_t* cairo) const {
    if (isOneLayout()) return pango_cairo_show_layout(cairo, layouts_.front());
    Point origin;
    cairo_get_current_point(cairo, &origin.x, &origin.y);
    // Each line drawn alone from where it covers the pixels it covers in the whole text's layout;
    // where a line has no such start, that layout draws the text.
    std::vector<Point> starts;
    int top = 0;
    for (std::size_t i = 0; i < spots_.size(); top += spots_[i++].height) {
        const auto start = lineStart(cairo, spots_[i].line, origin, spots_[i].x, top + spots_[i].baseline);
        if (!start) {
            cairo_move_to(cairo, origin.x, origin.y);
            return pango_cairo_show_layout(cairo, layout());
        }
        starts.push_back(*start);
    }
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        cairo_move_to(cairo, starts[i].x, starts[i].y);
        pango_cairo_show_layout_line(cairo, spots_[i].line);
    }
    cairo_move_to(cairo, origin.x, origin.y);
}

std::shared_ptr<const LaidText> laidText(std::string_view text, const Font& font, double width, LineBreakMode mode,
                                         TextAlignment alignment) {
    thread_local LaidTexts laid;
    const bool wraps = limits(width);
    LayoutKey key{std::string(text), font.name, font.pointSize, wraps ? width : 0,
                  wraps && mode == LineBreakMode::CharacterWrap, wraps ? alignment : TextAlignment::Left};
    auto& recent = laid.recent;
    const auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != recent.end()) {
        std::rotate(found, found + 1, recent.end());
        return recent.back().second;
    }
    std::shared_ptr<const LaidText> made = wraps ? continued(recent, key) : nullptr;
    if (!made)
        made = std::make_shared<const LaidText>(newTextLayout(text, font, width, mode, alignment), text, font, width,
                                                mode, alignment);
    if (recent.size() == LaidTexts::kKept) recent.erase(recent.begin());
    recent.emplace_back(std::move(key), made);
    return made;
}

std::size_t linesKept(const std::vector<LaidLine>& lines, double height, int maxLines) {
    std::size_t kept = 0;
    double used = 0;
    for (const LaidLine& line : lines) {
        if (maxLines > 0 && kept == static_cast<std::size_t>(maxLines)) break;
        if (kept > 0 && used + line.height > height + kTextTolerance) break;
        used += line.height;
        ++kept;
    }
    return std::max<std::size_t>(kept, 1);
}

}  // namespace kit
