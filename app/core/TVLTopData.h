#pragma once
// The icons page of the home screen, from one "/top/contents" reply: besides what every page holds
// (TVLTopPageData), the promoted apps ("cpi"), the home-screen image ranking ("home_image", whose
// "user_id" becomes each record's `wp_id`) and the popular users ("user").
#include "core/TVLTopPageData.h"
#include "core/UVUser.h"

class TVLTopData final : public TVLTopPageData {
public:
    TVLTopData();

    const std::shared_ptr<UVTopMenu>& freshIconData() const { return fresh_; }      // "New Icons"
    const std::shared_ptr<UVTopMenu>& popularIconData() const { return popular_; }  // "Popular icons"
    const UVRecordList<UVUser>& popularUserArray() const { return popularUsers_; }
    const std::shared_ptr<UVTopMenu>& CPIData() const { return cpi_; }              // "Recommended application"
    const std::shared_ptr<UVTopMenu>& homeImageData() const { return homeImage_; }  // "Popular Home screen"

    void clearAllData() override;

private:
    void readOwnSections(const kit::Value& result) override;

    const UVRecordList<UVUser> popularUsers_ = std::make_shared<std::vector<std::shared_ptr<UVUser>>>();
    const std::shared_ptr<UVTopMenu> cpi_ = std::make_shared<UVTopMenu>();
    const std::shared_ptr<UVTopMenu> homeImage_ = std::make_shared<UVTopMenu>();
};
