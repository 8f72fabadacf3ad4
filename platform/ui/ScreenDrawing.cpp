#include "ui/ScreenDrawing.h"

#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/ChoiceView.h"
#include "ui/FirstResponder.h"
#include "ui/Screen.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewDrawing.h"
#include "ui/Window.h"

namespace kit {
namespace {

// `view` drawn where it shows in the window, whatever its superview.
void drawInWindow(Canvas& canvas, const View& view, Point windowOrigin) {
    canvas.save();
    canvas.translate({windowOrigin.x - view.frame().x(), windowOrigin.y - view.frame().y()});
    drawView(canvas, view);
    canvas.restore();
}

std::shared_ptr<View> accessoryOf(const std::shared_ptr<View>& responder) {
    if (auto field = std::dynamic_pointer_cast<TextField>(responder)) return field->inputAccessoryView();
    if (auto text = std::dynamic_pointer_cast<TextView>(responder)) return text->inputAccessoryView();
    return nullptr;
}

void drawKeyboard(Canvas& canvas, const std::shared_ptr<View>& responder) {
    const Rect keyboard = FirstResponder::keyboardFrame();
    canvas.fill(keyboard, Color::rgb255(200, 203, 210));
    if (auto accessory = accessoryOf(responder))
        drawInWindow(canvas, *accessory, {0, keyboard.y() - accessory->frame().height()});
}

}  // namespace

std::shared_ptr<const Image> drawScreen(double scale) {
    const auto window = Window::keyWindow();
    const Rect screen(Point{}, window ? window->bounds().size : Screen::main().bounds().size);
    Canvas canvas(screen, scale);
    canvas.fill(screen, Color::black());
    if (window) drawInWindow(canvas, *window, {});

    const Application& app = Application::shared();
    if (!app.isStatusBarHidden())
        canvas.fill(Rect(0, 0, screen.width(), kStatusBarHeight),
                    app.statusBarStyle() == StatusBarStyle::Default ? Color::white(0.55, 1) : Color::black());

    for (const auto& choice : ChoiceView::shown()) {
        canvas.fill(screen, Color::white(0, 0.4));
        drawInWindow(canvas, *choice, choice->convertRectToWindow(choice->bounds()).origin);
    }
    if (auto responder = FirstResponder::current()) drawKeyboard(canvas, responder);
    return canvas.picture();
}

std::shared_ptr<const Image> drawScreen() { return drawScreen(Screen::main().scale()); }

}  // namespace kit
