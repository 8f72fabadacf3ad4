#pragma once
// A plain row of the recommended users' layouts, without outlets; the screen draws none of it.
#include <memory>

#include "ui/TableViewCell.h"

class RecommendUserPageCell final : public kit::TableViewCell {
public:
    using TableViewCell::TableViewCell;
};
