#pragma once
// The stamp post form: a new stamp from the post tab's 160 x 160 picture (Check_New_Post 1, with
// getStampImage), or the edit of one of the user's stamps from its detail screen (Check_New_Post 0,
// with stamp). No gloss; square preview. See PostFormViewController.
#include <cstdint>
#include <memory>

#include "core/UVStamp.h"
#include "posting/PostFormViewController.h"

class PostStampMainViewController final : public PostFormViewController {
public:
    PostStampMainViewController() : PostFormViewController(PostFormKind::stamp()) {}
    static std::shared_ptr<PostStampMainViewController> create() {
        return std::make_shared<PostStampMainViewController>();
    }

    const std::shared_ptr<UVStamp>& stamp() const { return stamp_; }
    void setStamp(std::shared_ptr<UVStamp> stamp) { stamp_ = std::move(stamp); }
    const std::shared_ptr<const kit::Image>& getStampImage() const { return getIconImage(); }
    void setGetStampImage(std::shared_ptr<const kit::Image> picture) { setGetIconImage(std::move(picture)); }

protected:
    std::shared_ptr<UVContentRecord> editedItem() const override { return stamp_; }
    std::int64_t editedItemID() const override { return stamp_ ? stamp_->st_id() : 0; }
    UVText editedItemDescription() const override { return stamp_ ? stamp_->st_description() : UVText(); }
    UVText editedItemPicture() const override { return stamp_ ? stamp_->st_url() : UVText(); }
    int editedItemGross() const override { return 0; }

private:
    std::shared_ptr<UVStamp> stamp_;
};
