#pragma once
// The rows of a user's newest three posted icons, wallpapers and stamps on both user pages: three
// thumbnail buttons side by side (slots 0 to 2) and a "more" button at the right. The page fills
// them (UserPageCellFill.h).
#include <memory>
#include <string>
#include <vector>

#include "ui/TableViewCell.h"

class IconButton;
class STButton;
class WPButton;

namespace kit {
class Button;
}

template <class Thumb>
class MypageItemListCell : public kit::TableViewCell {
public:
    static constexpr int kSlots = 3;

    const std::vector<std::shared_ptr<Thumb>>& buttons() const { return buttons_; }
    const std::shared_ptr<kit::Button>& more_button() const { return more_button_; }

protected:
    MypageItemListCell(std::string reuseIdentifier, double height);
    void build(kit::Size thumbnail);  // once shared

private:
    std::vector<std::shared_ptr<Thumb>> buttons_;
    std::shared_ptr<kit::Button> more_button_;
};

class MypageIconListCell final : public MypageItemListCell<IconButton> {
public:
    static constexpr const char* kReuseIdentifier = "IconListCell";
    static std::shared_ptr<MypageIconListCell> create();
    const std::vector<std::shared_ptr<IconButton>>& icon_buttons() const { return buttons(); }

private:
    MypageIconListCell();
};

class MypageWPListCell final : public MypageItemListCell<WPButton> {
public:
    static constexpr const char* kReuseIdentifier = "WPListCell";
    static std::shared_ptr<MypageWPListCell> create();
    const std::vector<std::shared_ptr<WPButton>>& wp_buttons() const { return buttons(); }

private:
    MypageWPListCell();
};

class MypageSTListCell final : public MypageItemListCell<STButton> {
public:
    static constexpr const char* kReuseIdentifier = "StampListCell";
    static std::shared_ptr<MypageSTListCell> create();
    const std::vector<std::shared_ptr<STButton>>& st_buttons() const { return buttons(); }

private:
    MypageSTListCell();
};

extern template class MypageItemListCell<IconButton>;
extern template class MypageItemListCell<WPButton>;
extern template class MypageItemListCell<STButton>;
