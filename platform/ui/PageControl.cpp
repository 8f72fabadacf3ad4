/*
 * Setting the page count re-clamps the current page, e.g. pages 3 and page 5 give 2, and 0 pages
 * give 0.
 */
#include "ui/PageControl.h"

#include <algorithm>

namespace kit {

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(pages, 0);
    setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) { current_ = std::clamp(page, 0, std::max(pages_ - 1, 0)); }

void PageControl::describe(Dict& out) const {
    Control::describe(out);
    out.set("page", current_);
    out.set("pages", pages_);
}

}  // namespace kit
