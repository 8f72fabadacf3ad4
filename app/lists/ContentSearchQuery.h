#pragma once
// What a paged content grid (icons, wallpapers or stamps) is told before it is shown: its title
// (nil: the reply's), and the "scope", "keyword" and "keyword_type" it sends when they are set.
// The mode "new", "attention", "search" or "tag" picks the cached first page; any other, or none,
// the numbered pages.
#include "core/UVText.h"

class ContentSearchQuery {
public:
    virtual ~ContentSearchQuery() = default;

    const UVText& page_title() const { return page_title_; }
    virtual void setPage_title(UVText title) { page_title_ = std::move(title); }
    const UVText& scope() const { return scope_; }
    void setScope(UVText scope) { scope_ = std::move(scope); }
    const UVText& keyword() const { return keyword_; }
    void setKeyword(UVText keyword) { keyword_ = std::move(keyword); }
    const UVText& keyword_type() const { return keyword_type_; }
    void setKeyword_type(UVText type) { keyword_type_ = std::move(type); }
    const UVText& mode() const { return mode_; }
    void setMode(UVText mode) { mode_ = std::move(mode); }

private:
    UVText page_title_;
    UVText scope_;
    UVText keyword_;
    UVText keyword_type_;
    UVText mode_;
};
