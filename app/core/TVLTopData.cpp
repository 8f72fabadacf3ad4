#include "core/TVLTopData.h"

#include "core/ReplyRows.h"
#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/UVWallpaper.h"
#include "foundation/Bundle.h"

TVLTopData::TVLTopData()
    : TVLTopPageData({"New Icons", "Popular icons", "icons", &itemsOf<UVIcon, false>}) {
    clearAllData();
}

void TVLTopData::clearAllData() {
    TVLTopPageData::clearAllData();
    popularUsers_->clear();
    cpi_->clearAllData();
    homeImage_->clearAllData();
    cpi_->setTitle(kit::Bundle::main().localizedString("Recommended application"));
    homeImage_->setTitle(kit::Bundle::main().localizedString("Popular Home screen"));
}

void TVLTopData::readOwnSections(const kit::Value& result) {
    static constexpr std::string_view kAppKeys[] = {"target_id",   "image",     "target_name",
                                                    "is_download", "click_url", "asp_campaign_id"};
    static constexpr std::string_view kUserKeys[] = {"id", "name", "image"};

    cpi_->setContents(UVRecordsOf<kit::ObjectRef>(
        result["cpi"], [](const kit::Value& app) { return UVAppli::fromReply(app, kAppKeys); }));
    homeImage_->setContents(UVRecordsOf<kit::ObjectRef>(result["home_image"], [](const kit::Value& image) {
        auto record = std::make_shared<UVWallpaper>();
        record->setWp_id(ReplyFields::id(image, "user_id"));
        record->setWp_url(ReplyFields::text(image, "image"));
        return record;
    }));
    ReplyRows().append(*popularUsers_, result["user"],
                       [](const kit::Value& user) { return UVUser::fromReply(user, kUserKeys); });
}
