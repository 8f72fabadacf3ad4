/*
 * Paints the screen into one canvas in layers, back to front, so later fills cover earlier ones.
 * The layers are black, the key window, the status bar, each shown choice view over its own dim
 * wash, and then the keyboard block.
 */
#include "ui/ScreenDrawing.h"

#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/ChoiceView.h"
#include "ui/FirstResponder.h"
#include "ui/Screen.h"
#include "ui/ViewDrawing.h"
#include "ui/Window.h"

namespace kit {
namespace {

// `view` drawn where it shows in the window, whatever its superview.
void drawInWindow(Canvas& canvas, const View& view, Point windowOrigin) {
    canvas.save();
    // The shift is the window origin less the view's placed origin, so what drawView puts at the
    // placed origin lands at windowOrigin instead.
    canvas.translate({windowOrigin.x - view.placedFrame().x(), windowOrigin.y - view.placedFrame().y()});
    drawView(canvas, view);
    canvas.restore();
}

}  // namespace

std::shared_ptr<const Image> drawScreen(double scale) {
    const auto window = Window::keyWindow();
    // With no key window, the canvas takes the screen's size and shows only black and the
    // overlays.
    const Rect screen(Point{}, window ? window->bounds().size : Screen::main().bounds().size);
    Canvas canvas(screen, scale);
    canvas.fill(screen, Color::black());
    if (window) drawInWindow(canvas, *window, {});

    const Application& app = Application::shared();
    if (!app.isStatusBarHidden())
        canvas.fill(Rect(0, 0, screen.width(), kStatusBarHeight),
                    app.statusBarStyle() == StatusBarStyle::Default ? Color::white(0.55, 1) : Color::black());

    for (const auto& choice : ChoiceView::shown()) {
        // Each choice view dims everything drawn so far, so stacked alerts darken the screen
        // further under the front one.
        canvas.fill(screen, Color::white(0, 0.4));
        drawInWindow(canvas, *choice, choice->convertRectToWindow(choice->bounds()).origin);
    }
    if (FirstResponder::current()) canvas.fill(FirstResponder::keyboardFrame(), Color::rgb255(200, 203, 210));
    return canvas.picture();
}

std::shared_ptr<const Image> drawScreen() { return drawScreen(Screen::main().scale()); }

}  // namespace kit
