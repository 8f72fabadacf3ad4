#pragma once
// Page dots: a number of pages and the current one, kept within 0 and the last page.
#include <memory>

#include "ui/Control.h"

namespace kit {

class PageControl : public Control {
public:
    using Control::Control;
    static std::shared_ptr<PageControl> create(Rect frame = {}) { return std::make_shared<PageControl>(frame); }

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }

    void describe(Dict& out) const override;  // "page", "pages"

private:
    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
};

}  // namespace kit
