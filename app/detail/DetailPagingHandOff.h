#pragma once
// What a detail screen is told by the list it is opened from, before the item's id: whether the
// previous and next buttons show, the ids they walk (as the list's reply gave them), the place of
// the shown item in that list and the list's page. Banners and links pass no paging: the buttons
// stay hidden and the list stays nil.
#include <cstdint>

#include "core/UVReplyList.h"

class DetailPagingHandOff {
public:
    bool isShowPagingButton() const { return isShowPagingButton_; }
    void setIsShowPagingButton(bool show) { isShowPagingButton_ = show; }
    const UVReplyList& dataIDArray() const { return dataIDArray_; }
    void setDataIDArray(UVReplyList ids) { dataIDArray_ = std::move(ids); }
    int arrayIndex() const { return arrayIndex_; }
    void setArrayIndex(int index) { arrayIndex_ = index; }
    std::int64_t now_Show_Page() const { return now_Show_Page_; }
    void setNow_Show_Page(std::int64_t page) { now_Show_Page_ = page; }

private:
    bool isShowPagingButton_ = false;
    UVReplyList dataIDArray_;
    int arrayIndex_ = 0;
    std::int64_t now_Show_Page_ = 0;
};
