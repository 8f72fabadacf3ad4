#pragma once
// The row of an empty list: clear background, no accessory, its text label in Helvetica-Bold 18
// on as many lines as needed, red 122 green 65 blue 113. The text shows only once the list's data
// has arrived; until then the row stays as it is.
#include <memory>
#include <string>
#include <string_view>

#include "ui/TableViewCell.h"

namespace kit {
class ActivityIndicatorView;
}

class NoDataCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<NoDataCell> create(std::string reuseIdentifier);

    // With `isDataset`: shows `text` and stops and hides the screen's spinner, if given.
    void setTextToLabel(const std::string& text, bool isDataset,
                        const std::shared_ptr<kit::ActivityIndicatorView>& indicator);
    // With `isDataset`: stops and hides the spinner, then shows the localized empty text of a user
    // list type ("follow", "follower", "like", "facebook", "twitter"), ignoring `text`; any other
    // type leaves the label as it was.
    void setTextToLabel(const std::string& text, bool isDataset,
                        const std::shared_ptr<kit::ActivityIndicatorView>& indicator, std::string_view type);

private:
    using TableViewCell::TableViewCell;
};
