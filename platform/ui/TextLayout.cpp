#include "ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The text with each byte that starts no valid character as "?", so that offsets stay the same.
std::string wellFormed(std::string_view text) {
    std::string out(text);
    for (const CodePoint& c : decodeUTF8(text))
        if (c.value == 0xFFFD && c.size == 1) out[c.offset] = '?';
    return out;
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
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    setLayoutText(layout, text);
    return layout;
}

std::vector<LaidLine> laidLines(PangoLayout* layout) {
    const std::string_view text = pango_layout_get_text(layout);
    std::vector<LaidLine> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const auto begin = static_cast<std::size_t>(line->start_index);
        const std::size_t end = begin + static_cast<std::size_t>(line->length);
        int width = logical.width;
        std::size_t inked = end;
        while (inked > begin && (text[inked - 1] == ' ' || text[inked - 1] == '\t')) --inked;
        if (inked < end && end < text.size() && text[end] != '\n') width -= advanceFrom(line, inked);
        lines.push_back({begin, end, points(width), points(logical.height)});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return lines;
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

}  // namespace

void setLayoutText(PangoLayout* layout, std::string_view text) {
    const std::string shown = wellFormed(text);
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    ++layoutsMade;
}

std::size_t textLayoutCount() { return layoutsMade; }

LaidText::LaidText(PangoLayout* layout) : layout_(layout), lines_(laidLines(layout)) {}

LaidText::~LaidText() { g_object_unref(layout_); }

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
    auto made = std::make_shared<const LaidText>(newTextLayout(text, font, width, mode, alignment));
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
