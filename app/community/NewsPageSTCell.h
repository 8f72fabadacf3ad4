#pragma once
// The News tab's row of a stamp notice.
// A stand-in until that row is built: it keeps the record it is given.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class CommunityRowTarget;
class ImageStore;
class UVNews;

class NewsPageSTCell final : public kit::TableViewCell {
public:
    using TableViewCell::TableViewCell;
    static std::shared_ptr<NewsPageSTCell> initWithStyle(std::string reuseIdentifier) {
        return std::make_shared<NewsPageSTCell>(kit::TableViewCellStyle::Default, std::move(reuseIdentifier));
    }

    void setStamp(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& /*mainImageStore*/,
                  const std::shared_ptr<CommunityRowTarget>& /*mainView*/) {
        news_ = news;
    }
    const std::shared_ptr<UVNews>& news() const { return news_; }

private:
    std::shared_ptr<UVNews> news_;
};
