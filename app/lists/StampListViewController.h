#pragma once
// The paged grid of stamps from "%@/st/search", for the query it is given.
// A stand-in until that screen is built: the query, and its title as the screen's title.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "lists/ContentSearchQuery.h"

class StampListViewController final : public UVBaseViewController, public ContentSearchQuery {
public:
    static std::shared_ptr<StampListViewController> create() { return std::make_shared<StampListViewController>(); }

    void setPage_title(UVText title) override {
        setTitle(title.value_or(""));
        ContentSearchQuery::setPage_title(std::move(title));
    }
};
