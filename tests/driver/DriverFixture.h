/*
 * Builds the sample screen that every driver test drives, and a fixture that puts it, inside a
 * navigation controller, on the key window of a freshly reset platform. SampleScreen is its own
 * table data source and delegate and its text field's delegate, and each callback appends to
 * `log`, which tests read to see whether a touch or keystroke reached the app. The screen and the
 * window are made as member initialisers, before SetUp runs; SetUp resets the platform and then
 * wires the controllers, and TearDown resets again.
 */
#pragma once
// A small screen to drive: a label, a button with a target, a text field with a delegate and a
// table of rows, in a navigation controller on the key window. The platform starts fresh.
#include <memory>
#include <string>
#include <vector>

#include "driver/Reset.h"
#include "support/SandboxFixture.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace support {

class SampleScreen : public kit::ViewController,
                     public kit::TableViewDataSource,
                     public kit::TableViewDelegate,
                     public kit::TextFieldDelegate {
public:
    static std::shared_ptr<SampleScreen> create(std::string title) {
        auto screen = std::make_shared<SampleScreen>();
        screen->setTitle(std::move(title));
        return screen;
    }

    // Subviews go in as label, button, field, table. A test that inserts a view at index 2 relies
    // on it lying above the label and button and under the field.
    void viewDidLoad() override {
        label = kit::Label::create(kit::Rect(10, 10, 200, 20), "Hello");
        label->setTag(11);
        view()->addSubview(label);
        button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 40, 100, 30));
        button->setTitle("Login");
        // The button is given a strong reference to its target, while the field and table get weak
        // references as delegates.
        button->addTarget(strongSelf<SampleScreen>(), &SampleScreen::login, kit::ControlEventTouchUpInside);
        view()->addSubview(button);
        field = kit::TextField::create(kit::Rect(10, 80, 200, 30));
        field->setPlaceholder("Name");
        field->setDelegate(weakSelf<SampleScreen>());
        view()->addSubview(field);
        table = kit::TableView::create(kit::Rect(0, 120, 320, 296));
        table->setDataSource(weakSelf<SampleScreen>());
        table->setDelegate(weakSelf<SampleScreen>());
        view()->addSubview(table);
    }

    // rows is read each time the table asks, so a test can change it and reload. At the default of
    // 30 rows of 44 points, the 296-point table shows only the first few.
    int tableViewNumberOfRowsInSection(kit::TableView&, int) override { return rows; }
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& t, kit::IndexPath ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("Row");
        if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText("Row " + std::to_string(ip.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(kit::TableView&, kit::IndexPath ip) override {
        log.push_back("select " + std::to_string(ip.row));
    }

    // Every proposed change is logged; only "!" is refused.
    bool textFieldShouldChangeCharactersInRange(kit::TextField&, kit::TextRange, const std::string& text) override {
        log.push_back("change " + text);
        return text != "!";
    }
    bool textFieldShouldReturn(kit::TextField&) override {
        log.push_back("return");
        return true;
    }

    void login() { log.push_back("login"); }

    int rows = 30;
    std::vector<std::string> log;
    std::shared_ptr<kit::Label> label;
    std::shared_ptr<kit::Button> button;
    std::shared_ptr<kit::TextField> field;
    std::shared_ptr<kit::TableView> table;
};

class DriverTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The platform is reset before the navigation controller is built and the window is made
        // key, so no state from earlier tests remains.
        kit::driver::resetPlatform();
        navigation = kit::NavigationController::create(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        kit::driver::resetPlatform();
        SandboxTest::TearDown();
    }

    std::shared_ptr<SampleScreen> screen = SampleScreen::create("Top");
    std::shared_ptr<kit::NavigationController> navigation;
    // The window takes the main screen's bounds, which the tests treat as 320x568.
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

}  // namespace support
