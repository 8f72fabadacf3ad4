#pragma once
// The one way text is laid out, for measuring (TextMetrics.h) and for drawing (Canvas.h) alike:
// the same fonts, the same options (no hinting, glyphs at unrounded positions, so a layout is as
// wide at any scale), the same line breaking (at word boundaries, between characters only where a
// word is wider than the line or with character wrap; never a hyphen inserted).
#include <string_view>

#include "ui/Font.h"
#include "ui/TextAlignment.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace kit {

enum class LineBreakMode;

// Sets the options every text context shares.
void prepareTextContext(PangoContext* context);
// This thread's context for measuring.
PangoContext* measuringContext();

// A new layout (the caller unrefs it) of `text` in `font`: wrapped within `width` points when it
// is positive, else broken only at "\n". Malformed bytes show as "?".
PangoLayout* newTextLayout(PangoContext* context, std::string_view text, const Font& font, double width,
                           LineBreakMode mode, TextAlignment alignment = TextAlignment::Left);

}  // namespace kit
