#pragma once
// The feed row of a stamp.
// A stand-in until that row is built: it shows the stamp's name and keeps what it is given.
#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

class CommunityRowTarget;
class ImageStore;
class UVStamp;

class ST_FeedPageCell final : public kit::TableViewCell {
public:
    using TableViewCell::TableViewCell;
    static std::shared_ptr<ST_FeedPageCell> initWithStyle(std::string reuseIdentifier) {
        return std::make_shared<ST_FeedPageCell>(kit::TableViewCellStyle::Default, std::move(reuseIdentifier));
    }

    void setStamp(const std::shared_ptr<UVStamp>& stamp, const std::shared_ptr<ImageStore>& /*mainImageStore*/,
                  const std::shared_ptr<CommunityRowTarget>& /*mainView*/) {
        stamp_ = stamp;
    }
    void setIconTitle(const std::string& title) { textLabel()->setText(title); }
    void setDLcount(const std::string& count) { commentCount_ = count; }
    void setLikecount(const std::string& /*count*/) {}
    void setTime(const std::string& time) { time_ = time; }

    const std::shared_ptr<UVStamp>& stamp() const { return stamp_; }
    const std::string& commentCount() const { return commentCount_; }
    const std::string& time() const { return time_; }

private:
    std::shared_ptr<UVStamp> stamp_;
    std::string commentCount_;
    std::string time_;
};
