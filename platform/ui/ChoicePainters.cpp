// Alerts and action sheets: the box, the title, the message and the buttons; fields laid into an
// alert are its subviews and draw over it.
#include <algorithm>

#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Canvas.h"
#include "ui/ViewPainters.h"

namespace kit {
namespace {

constexpr double kSheetButtonHeight = 43;
constexpr double kGap = 8;
constexpr double kEdge = 12;

// Shared by alerts and sheets: a box rounded by 6 points in `fill` with a faint dark edge, and the
// title in bold 17 points, centred, kept 4 points in from each side. The text width is floored at
// 0, so a button under 8 points wide gets an empty text box rather than a negative one.
void paintChoiceButton(Canvas& canvas, const std::string& title, Rect rect, const Color& fill, const Color& text) {
    canvas.fill(rect, fill, 6);
    canvas.stroke(rect, Color::white(0, 0.3), 1, 6);
    canvas.text(title, Rect(rect.x() + 4, rect.y(), std::max(0.0, rect.width() - 8), rect.height()),
                {Font::boldSystemFont(17), text, TextAlignment::Center});
}

}  // namespace

void paintAlert(Canvas& canvas, const AlertView& alert) {
    const Rect box = ownRect(alert);
    canvas.fill(box, Color::rgb255(9, 24, 70, 0.95), 10);
    canvas.stroke(box, Color::white(), 2, 10);
    // The title spans the box less kEdge at each side, so a box under 24 points wide leaves it no
    // width.
    const double inner = std::max(0.0, box.width() - 2 * kEdge);
    canvas.text(alert.title(), Rect(kEdge, 10, inner, 24), {Font::boldSystemFont(17), Color::white(), TextAlignment::Center});
    // With a message scroller nothing of the message is drawn here. Without one, the message wraps
    // to as many lines as messageFrame holds and starts from its top.
    if (!alert.messageScroller())
        canvas.text(alert.message(), alert.messageFrame(),
                    {Font::systemFont(15), Color::white(), TextAlignment::Center, 0, false});
    const Color fill = Color::white(1, 0.22);
    const Color cancel = Color::white(1, 0.1);
    // Each button's frame comes from the alert. The cancel button is fainter (alpha 0.1 against
    // 0.22).
    for (int i = 0; i < alert.numberOfButtons(); ++i)
        paintChoiceButton(canvas, alert.buttonTitleAtIndex(i), alert.buttonFrame(i),
                          i == alert.cancelButtonIndex() ? cancel : fill, Color::white());
}

void paintActionSheet(Canvas& canvas, const ActionSheet& sheet) {
    const Rect box = ownRect(sheet);
    canvas.fill(box, Color::white(0.1, 0.85));
    // The sheet's title and buttons sit 2 × kEdge = 24 points in from each side, so the width less
    // 48, floored at 0.
    const double inner = std::max(0.0, box.width() - 4 * kEdge);
    double y = kGap;
    if (!sheet.title().empty()) {
        canvas.text(sheet.title(), Rect(2 * kEdge, y, inner, kSheetButtonHeight),
                    {Font::systemFont(13), Color::white(0.8, 1), TextAlignment::Center});
        y += kSheetButtonHeight;
    }
    // The height below the title, less a bottom gap, is shared evenly; max(1, …) keeps a sheet
    // with no buttons from dividing by zero. Example: a titled sheet 300 high with three buttons
    // starts at y = 8 + 43 = 51, giving (300 − 51 − 8) / 3 ≈ 80.3 each.
    const double pitch = (box.height() - y - kGap) / std::max(1, sheet.numberOfButtons());
    for (int i = 0; i < sheet.numberOfButtons(); ++i, y += pitch) {
        // Each button sits 2 points into its slot at top and bottom; a slot under 4 points leaves
        // a button of no height.
        const Rect rect(2 * kEdge, y + 2, inner, std::max(0.0, pitch - 4));
        // Destructive is tested first, so an index that is both destructive and cancel is painted
        // red.
        if (i == sheet.destructiveButtonIndex()) {
            paintChoiceButton(canvas, sheet.buttonTitleAtIndex(i), rect, Color::rgb255(200, 30, 30), Color::white());
        } else if (i == sheet.cancelButtonIndex()) {
            paintChoiceButton(canvas, sheet.buttonTitleAtIndex(i), rect, Color::white(0.3, 1), Color::white());
        } else {
            paintChoiceButton(canvas, sheet.buttonTitleAtIndex(i), rect, Color::white(), Color::black());
        }
    }
}

}  // namespace kit
