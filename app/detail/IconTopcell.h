#pragma once
// The top row of the icon detail table: the icon's picture and name over the shared top-row
// outlets (see DetailTopCell). Taken under "TOP".
#include <memory>
#include <string>

#include "detail/DetailTopCell.h"

class IconImage;

class IconTopcell final : public DetailTopCell {
public:
    explicit IconTopcell(std::string reuseIdentifier) : DetailTopCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<IconTopcell> create(std::string reuseIdentifier = "TOP");

    const std::shared_ptr<kit::Label>& icon_name() const { return icon_name_; }
    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }

private:
    std::shared_ptr<kit::Label> icon_name_;
    std::shared_ptr<IconImage> icon_image_;
};
