// The home screen's own views: the table with its header of page buttons and help button, the
// loading cover, the not-connected view, the first-visit hint and the busy views.
#include "core/ui/ActivityView.h"
#include "core/Localized.h"
#include "home/FirstViewController.h"
#include "home/FirstViewControllerPages.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace {

// Height of the page-button bar; the loading cover starts this far down the view.
constexpr double kMenuHeight = 45;

// Custom-type button with a localized title over a background image.
std::shared_ptr<kit::Button> imageButton(kit::Rect frame, const char* titleKey, const char* image) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setTitle(localized(titleKey));
    button->setBackgroundImage(kit::Image::imageNamed(image));
    return button;
}

std::shared_ptr<kit::Label> coverText(kit::Rect frame, const char* key) {
    auto label = kit::Label::create(frame, localized(key));
    label->setTextAlignment(kit::TextAlignment::Center);
    // Zero lines lets the label wrap to as many lines as the text needs.
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

// The root fills the application frame, and the table fills the root, with this controller as its
// weakly held data source and delegate. buildCovers reads view()'s bounds, so it must run after
// setView, and the covers are added after the table so they sit above it.
void FirstViewController::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    root->setBackgroundColor(kit::Color::white());
    setView(root);
    const kit::Rect bounds = root->bounds();

    topTableView_ = kit::TableView::create(bounds);
    topTableView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    topTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    topTableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    topTableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(topTableView_);

    buildMenuView();
    buildCovers();
}

void FirstViewController::buildMenuView() {
    menuView_ = kit::View::create(kit::Rect(0, 0, 320, kMenuHeight));
    menuView_->addSubview(kit::ImageView::withImage(kit::Image::imageNamed("top_menu_back.png")));
    struct PageButton {
        const char* title;
        const char* image;
        void (FirstViewController::*action)(kit::Button&);
    };
    const PageButton pages[] = {{"Icons", "top_menu_icon.png", &FirstViewController::pushIconMenu},
                                {"Wallpapers", "top_menu_wp.png", &FirstViewController::pushWPMenu},
                                {"Stamps", "top_menu_st.png", &FirstViewController::pushSTMenu}};
    auto self = strongSelf<FirstViewController>();
    // Page buttons sit at x = 5, 97 and 189, each 90 wide, with the help button at 283. Slot i of
    // menuSegmentedButtons_ holds page i's button, which selectPageButton relies on.
    for (int i = 0; i < 3; ++i) {
        auto button = imageButton(kit::Rect(5 + 92 * i, 5, 90, 35), pages[i].title, pages[i].image);
        button->addTarget(self, pages[i].action, kit::ControlEventTouchUpInside);
        menuView_->addSubview(button);
        menuSegmentedButtons_[static_cast<std::size_t>(i)] = button;
    }
    helpButton_ = imageButton(kit::Rect(283, 5, 32, 35), "Help", "top_help_button.png");
    helpButton_->addTarget(self, &FirstViewController::pushGuideButton, kit::ControlEventTouchUpInside);
    menuView_->addSubview(helpButton_);
}

void FirstViewController::buildCovers() {
    const kit::Rect bounds = view()->bounds();
    auto self = strongSelf<FirstViewController>();

    // The loading cover is shown from the start and covers everything below the page-button bar.
    LoadView_ = kit::View::create(kit::Rect(0, kMenuHeight, bounds.width(), bounds.height() - kMenuHeight));
    LoadView_->setBackgroundColor(kit::Color::white());
    LoadView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    view()->addSubview(LoadView_);

    // The not-connected view covers the whole view but starts hidden; its reload button calls
    // pushReloadButton.
    NotConnectView_ = kit::View::create(bounds);
    NotConnectView_->setBackgroundColor(kit::Color::white());
    NotConnectView_->setHidden(true);
    NotConnectView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    NotConnectView_->addSubview(coverText(kit::Rect(20, 120, 280, 60), "Not connected to the network."));
    auto reload = imageButton(kit::Rect(110, 200, 100, 40), "Reload", "reload_button.png");
    reload->addTarget(self, &FirstViewController::pushReloadButton, kit::ControlEventTouchUpInside);
    NotConnectView_->addSubview(reload);
    view()->addSubview(NotConnectView_);

    // The first-visit hint comes from guide_, keyed "FirstTopRead", and its close action is
    // pushNavigationCloseButton.
    view()->addSubview(guide_.make(bounds, "FirstTopRead",
                                   localized("The rankings of icons, wallpapers and stamps are here. Choose a page "
                                             "above; Help shows the guide again."),
                                   self, &FirstViewController::pushNavigationCloseButton));

    // An 80×80 busy view centred in the view; it starts hidden and lets touches pass through.
    activityView_ = ActivityView::create(kit::Rect((bounds.width() - 80) / 2, (bounds.height() - 80) / 2, 80, 80));
    activityView_->setUserInteractionEnabled(false);
    activityView_->setHidden(true);
    view()->addSubview(activityView_);

    // Added last, so it sits above every other view; the promoted-app flow shows and hides it.
    mainActivityView_ = MainActivityView::create(bounds);
    view()->addSubview(mainActivityView_);
}

void FirstViewController::setFirstData() {
    // The three index labels must stay in the same order as the three images below, since
    // searchEntryCell reads both by row. Each page's section list is an empty entry, then its
    // localized search title; the list's size of two is the section count.
    listOfSearchItems_ = {localized("By categories"), localized("By tags"), localized("By colors")};
    for (int page = kIconPage; page <= kStampPage; ++page)
        searchSectionItems_[static_cast<std::size_t>(page)] = {"", localized(spec(page).searchTitle)};
    images_ = {kit::Image::imageNamed("search_category_icon.png"), kit::Image::imageNamed("search_tag_icon.png"),
               kit::Image::imageNamed("search_color_icon.png")};
}

void FirstViewController::selectPageButton(int page) {
    // Exactly the button whose index equals page is selected; a page outside 0–2 leaves all three
    // unselected.
    for (int i = 0; i < 3; ++i) menuSegmentedButtons_[static_cast<std::size_t>(i)]->setSelected(i == page);
}
