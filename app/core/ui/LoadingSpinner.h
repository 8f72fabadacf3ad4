#pragma once
// The gray spinner that a thumbnail or a grid item turns while its picture downloads: made on
// first need, added to its host under a tag, kept there afterwards.
#include <memory>

#include "foundation/Geometry.h"

namespace kit {
class ActivityIndicatorView;
class View;
}  // namespace kit

class LoadingSpinner final {
public:
    explicit LoadingSpinner(int tag) : tag_(tag) {}

    // Centres the spinner at `centre` of the host, shows and starts it, and clears the host's
    // background colour.
    void show(kit::View& host, kit::Point centre);
    // Stops and hides the spinner when there is one.
    void hide();
    const std::shared_ptr<kit::ActivityIndicatorView>& view() const { return view_; }

private:
    int tag_;
    std::shared_ptr<kit::ActivityIndicatorView> view_;
};
