#pragma once
// The last row of a list that has more items on the server: a large white spinner centred in the
// row as it was made, stopped (and so hidden) until startIndicator().
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class ActivityIndicatorView;
}

class LoadMoreCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LoadMoreCell> create(std::string reuseIdentifier);

    void startIndicator();  // shows and starts the spinner
    void stopIndicator();   // hides and stops it
    const std::shared_ptr<kit::ActivityIndicatorView>& moreIndicator() const { return moreIndicator_; }
    void setMoreIndicator(std::shared_ptr<kit::ActivityIndicatorView> indicator) {
        moreIndicator_ = std::move(indicator);
    }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::ActivityIndicatorView> moreIndicator_;
};
