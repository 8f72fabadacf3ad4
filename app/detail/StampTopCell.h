#pragma once
// The top row of the stamp detail table: the stamp's picture and name over the shared top-row
// outlets (see DetailTopCell), 245 points high; the main action is "Use".
#include <memory>
#include <string>

#include "detail/DetailTopCell.h"

class STImage;

class StampTopCell final : public DetailTopCell {
public:
    explicit StampTopCell(std::string reuseIdentifier) : DetailTopCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<StampTopCell> create(std::string reuseIdentifier = "TOP");

    const std::shared_ptr<kit::Label>& stamp_name() const { return stamp_name_; }
    const std::shared_ptr<STImage>& stampimage() const { return stampimage_; }

private:
    std::shared_ptr<kit::Label> stamp_name_;
    std::shared_ptr<STImage> stampimage_;
};
