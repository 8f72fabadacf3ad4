#pragma once
// The feed row of a stamp (see FeedRowCell): the balloon at (50, 10, 265, 90), the item's name on
// one line, the buttons at y 60 and the stamp thumbnail at (240, 25, 65, 65). Filling it with a
// stamp wires the like (Push_STLikeButton), comment (Push_STCommentButton) and thumbnail buttons
// with `st_id`, the name and the poster's picture with `user_id`.
#include <memory>

#include "community/FeedRowCell.h"

class ST_FeedPageSTButton;
class UVStamp;

class ST_FeedPageCell final : public FeedRowCell {
public:
    static std::shared_ptr<ST_FeedPageCell> initWithStyle(std::string reuseIdentifier);

    void setStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& mainImageStore,
                  const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<ST_FeedPageSTButton>& iconButtonView() const { return iconButtonView_; }

private:
    explicit ST_FeedPageCell(std::string reuseIdentifier);

    std::shared_ptr<ST_FeedPageSTButton> iconButtonView_;
};
