#pragma once
// The rows of the user ranking: place ("1."), icon, name and follower count. UserRankCell (total
// tab, reused under "CELL"); UserWeeklyRankCell (weekly tab, "weekly_cell") adds `up_label` right of
// the follower count, whose label is 8 points wide per character (50 beyond five characters).
#include <memory>

#include "ui/TableViewCell.h"

class IconImage;
class ImageStore;
class UVUser;

class UserRankCell : public kit::TableViewCell {
public:
    static std::shared_ptr<UserRankCell> create();

    const std::shared_ptr<kit::Label>& user_name_label() const { return user_name_label_; }
    const std::shared_ptr<kit::Label>& rank_count_label() const { return rank_count_label_; }
    const std::shared_ptr<kit::Label>& follower_count_label() const { return follower_count_label_; }
    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }

    // The user at place `row` + 1; the icon through the screen's store, else "noimage_icon.png".
    virtual void fill(const UVUser& user, const std::shared_ptr<ImageStore>& mainImageStore, int row);

protected:
    using TableViewCell::TableViewCell;
    void build();

private:
    std::shared_ptr<kit::Label> user_name_label_;
    std::shared_ptr<kit::Label> rank_count_label_;
    std::shared_ptr<kit::Label> follower_count_label_;
    std::shared_ptr<IconImage> icon_image_;
};

class UserWeeklyRankCell final : public UserRankCell {
public:
    static std::shared_ptr<UserWeeklyRankCell> create();

    const std::shared_ptr<kit::Label>& up_label() const { return up_label_; }
    void fill(const UVUser& user, const std::shared_ptr<ImageStore>& mainImageStore, int row) override;

private:
    using UserRankCell::UserRankCell;

    std::shared_ptr<kit::Label> up_label_;
};
