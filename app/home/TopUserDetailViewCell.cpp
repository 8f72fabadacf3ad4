/*
 * Creates the popular-users row with its own badges and localized title, and fills its user slots
 * from a user list.
 */
#include "home/TopUserDetailViewCell.h"

#include "core/UVUser.h"
#include "foundation/Bundle.h"
#include "home/UserButtonView.h"
#include "ui/Label.h"

std::shared_ptr<TopUserDetailViewCell> TopUserDetailViewCell::create(std::string reuseIdentifier) {
    // With dx 0, each badge is centred on its 57-wide slot, at x = 28.5, y = 24.
    static constexpr Badge kBadge{"frame_user_", 0, 24};
    std::shared_ptr<TopUserDetailViewCell> cell(new TopUserDetailViewCell(std::move(reuseIdentifier)));
    cell->setUp({"top_userlist_back.png", 94, 700, {15, 14, 57, 72}, 68, "top_list_allow.png", &kBadge, true});
    // The title is set only here; the fill below never changes it.
    cell->menuTitleLabel()->setText(kit::Bundle::main().localizedString("Popular users"));
    return cell;
}

void TopUserDetailViewCell::setUVUserArray(const UVRecordList<UVUser>& users,
                                           const std::shared_ptr<HomeRowTarget>& mainView,
                                           const std::shared_ptr<ImageStore>& mainImageStore) {
    // The action is fixed and rewired on every fill; no tag is set here, so the all button keeps
    // the 16 it was built with.
    wireAllButton(mainView, &HomeRowTarget::ClickCellButton_UserRankIcon);
    fillSlots(users, [&](UserButtonView& slot, const std::shared_ptr<UVUser>& user) {
        slot.setUVUser(user, mainView, mainImageStore);
    });
}
