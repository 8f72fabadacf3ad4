#pragma once
// Pushes the detail screen of a listed item with the paging hand-off: the ids of the list, the
// item's place in them, and the list's zero-based request page when it has one.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/ReplyFields.h"
#include "core/UVReplyList.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "ui/NavigationController.h"

inline void setDetailID(AboutIconVIewController& detail, std::int64_t id) { detail.setIconID(id); }
inline void setDetailID(AboutWallPaperViewController& detail, std::int64_t id) { detail.setWallpaperID(id); }
inline void setDetailID(AboutStampViewController& detail, std::int64_t id) { detail.setStampID(id); }

// Nothing opens when `index` lies outside `ids` or the id there was refused.
template <class Detail>
void pushDetail(kit::NavigationController* navigation, const UVReplyList& ids, int index, std::optional<std::int64_t> page) {
    const auto id = ReplyFields::recordIdAt(ids, index);
    if (!navigation || !id) return;
    auto detail = Detail::create();
    detail->setIsShowPagingButton(true);
    if (page) detail->setNow_Show_Page(*page);
    detail->setDataIDArray(ids);
    detail->setArrayIndex(index);
    setDetailID(*detail, *id);
    navigation->pushViewController(detail, true);
}
