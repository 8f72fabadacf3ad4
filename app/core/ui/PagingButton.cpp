/*
 * Fades the button through fadeAlpha, ending in goAppear or goHidden; hiding restores alpha 0.8 so
 * the next show needs no alpha change.
 */
#include "core/ui/PagingButton.h"

#include "core/ui/Fade.h"

namespace {
constexpr double kShownAlpha = 0.8;
}

void PagingButton::fadeIn() { fadeAlpha(*this, kShownAlpha, &PagingButton::goAppear); }

void PagingButton::fadeOut() { fadeAlpha(*this, 0, &PagingButton::goHidden); }

void PagingButton::goAppear() {
    setHidden(false);
    setAlpha(kShownAlpha);
}

void PagingButton::goHidden() {
    setHidden(true);
    setAlpha(kShownAlpha);
}
