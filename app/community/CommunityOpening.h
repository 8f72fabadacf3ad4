#pragma once
// What the Feed and News tabs push from a row: another user's page (also for the signed-in user's
// own id: OwnPage::Never) and the detail screen of an item without paging, animated.
#include <cstdint>
#include <memory>

#include "community/UserPageOpening.h"
#include "lists/DetailOpening.h"
#include "ui/NavigationController.h"

template <class Detail>
void pushItemDetail(const std::shared_ptr<kit::NavigationController>& navigation, std::int64_t itemID) {
    if (!navigation) return;
    auto detail = Detail::create();
    detail->setIsShowPagingButton(false);
    setDetailID(*detail, itemID);
    navigation->pushViewController(detail, true);
}
