/*
 * Builds and fills the plain five-slot menu views. setUp lays out the title bar, arrow, all
 * button, icon slots and title label directly on the view. Each fill wires the all button, then
 * hands icons to the slots. The store-less fill forwards to the full one with the store made in
 * setUp, so setUp must run first; the create functions run it before returning.
 */
#include "home/TopMenuPlainView.h"

#include <algorithm>

#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVTopMenu.h"
#include "home/IconButtonView.h"
#include "home/MenuTitleBar.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

void TopMenuPlainView::setUp() {
    const double width = frame().width();
    addSubview(menu_title_bar::makeBar(width));
    addSubview(menu_title_bar::makeArrow("top_list_allow.png"));
    allButton_ = menu_title_bar::makeAllButton(width);
    addSubview(allButton_);
    for (std::size_t i = 0; i < kSlots; ++i) {
        // Each slot starts 62 points right of the last: slot 4 sits at x = 9 + 248 = 257 and ends
        // at 314.
        slots_[i] = IconButtonView::create({9 + 62 * static_cast<double>(i), 53, 57, 72});
        slots_[i]->setTag(kFirstSlotTag + static_cast<int>(i));
        addSubview(slots_[i]);
    }
    menuTitleLabel_ = menu_title_bar::makeTitleLabel();
    addSubview(menuTitleLabel_);
    imageStore_ = ImageStore::initWithDelegate();
}

void TopMenuPlainView::setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu,
                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<HomeRowTarget>& mainView,
                                    HomeRowTarget::Action allButtonSelector, int tag) {
    allButton_->setTag(tag);
    menu_title_bar::wireAllButton(*allButton_, mainView, allButtonSelector);
    // A null menu or nil contents stops after wiring, and every slot keeps its old icon.
    if (!menu || !menu->contents()) return;
    const auto& items = *menu->contents();
    // A menu of 8 icons fills slots 0 to 4 and drops the rest; one of 3 leaves slots 3 and 4 as
    // they were.
    const std::size_t count = std::min(items.size(), kSlots);
    for (std::size_t i = 0; i < count; ++i)
        slots_[i]->setUVIcon(std::dynamic_pointer_cast<UVIcon>(items[i]), mainImageStore, mainView);
}

void TopMenuPlainView::setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu,
                                    const std::shared_ptr<HomeRowTarget>& mainView,
                                    HomeRowTarget::Action allButtonSelector, int tag) {
    setUVTopMenu(menu, imageStore_, mainView, allButtonSelector, tag);
}

// The constructor is not public, so each view is built here and gets setUp before anyone can fill
// it.
std::shared_ptr<TopIconDetailView> TopIconDetailView::create(kit::Rect frame) {
    std::shared_ptr<TopIconDetailView> view(new TopIconDetailView(frame));
    view->setUp();
    return view;
}

std::shared_ptr<TopUserDetailView> TopUserDetailView::create(kit::Rect frame) {
    std::shared_ptr<TopUserDetailView> view(new TopUserDetailView(frame));
    view->setUp();
    return view;
}
