#pragma once
// The News tab's row of the four stamp types (see NewsRowCell), with the stamp's picture at
// (259, 8, 42, 42).
#include <memory>

#include "community/NewsRowCell.h"

class NewsPageSTButtonView;

class NewsPageSTCell final : public NewsRowCell {
public:
    static std::shared_ptr<NewsPageSTCell> initWithStyle(std::string reuseIdentifier);

    void setStamp(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                  const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<NewsPageSTButtonView>& iconButtonView() const { return iconButtonView_; }

private:
    explicit NewsPageSTCell(std::string reuseIdentifier);

    std::shared_ptr<NewsPageSTButtonView> iconButtonView_;
};
