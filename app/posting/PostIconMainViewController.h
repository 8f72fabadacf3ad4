#pragma once
// The icon post form: a new icon from the post tab's 144 x 144 picture (Check_New_Post 1, with
// getIconImage), or the edit of one of the user's icons from its detail screen (Check_New_Post 0,
// with icon). See PostFormViewController.
#include <cstdint>
#include <memory>

#include "core/UVIcon.h"
#include "posting/PostFormViewController.h"

class PostIconMainViewController final : public PostFormViewController {
public:
    PostIconMainViewController() : PostFormViewController(PostFormKind::icon()) {}
    static std::shared_ptr<PostIconMainViewController> create() { return std::make_shared<PostIconMainViewController>(); }

    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }

protected:
    std::shared_ptr<UVContentRecord> editedItem() const override { return icon_; }
    std::int64_t editedItemID() const override { return icon_ ? icon_->icon_id() : 0; }
    UVText editedItemDescription() const override { return icon_ ? icon_->icon_description() : UVText(); }
    UVText editedItemPicture() const override { return icon_ ? icon_->icon_url() : UVText(); }
    int editedItemGross() const override { return icon_ ? icon_->is_gross() : 0; }

private:
    std::shared_ptr<UVIcon> icon_;
};
