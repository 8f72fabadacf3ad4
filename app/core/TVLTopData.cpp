/*
 * Builds the icons page record from the shared page reading plus three sections of its own. The
 * base gets the icon titles, the "icons" attention key and an item parser that never reads
 * "user_id". The base setData calls readOwnSections after the banners and before the new and
 * ranking menus. clearAllData empties the base first, then the popular users and both own menus.
 */
#include "core/TVLTopData.h"

#include "core/ReplyRows.h"
#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/UVWallpaper.h"
#include "foundation/Bundle.h"

TVLTopData::TVLTopData()
    : TVLTopPageData({"New Icons", "Popular icons", "icons", &itemsOf<UVIcon, false>}) {
    // Run here so the own menus get their titles on construction as well.
    clearAllData();
}

void TVLTopData::clearAllData() {
    TVLTopPageData::clearAllData();
    popularUsers_->clear();
    cpi_->clearAllData();
    homeImage_->clearAllData();
    // The two own menus are retitled after every clear, as the base does for its menus.
    cpi_->setTitle(kit::Bundle::main().localizedString("Recommended application"));
    homeImage_->setTitle(kit::Bundle::main().localizedString("Popular Home screen"));
}

void TVLTopData::readOwnSections(const kit::Value& result) {
    static constexpr std::string_view kAppKeys[] = {"target_id",   "image",     "target_name",
                                                    "is_download", "click_url", "asp_campaign_id"};
    static constexpr std::string_view kUserKeys[] = {"id", "name", "image"};

    auto apps = std::make_shared<std::vector<kit::ObjectRef>>();
    ReplyRows().append(
        *apps, result["cpi"], [](const kit::Value& app) { return UVAppli::fromReply(app, kAppKeys); }, {"target_id"});
    cpi_->setContents(std::move(apps));
    // A capture opens its user's page: it needs that user's id. One user may have several captures.
    auto captures = std::make_shared<std::vector<kit::ObjectRef>>();
    // A missing or non-array "home_image" leaves this menu with an empty list.
    if (const kit::Array* entries = result["home_image"].asArray()) {
        for (const kit::Value& image : *entries) {
            auto capture = replyRow(image, [](const kit::Value& entry) {
                auto record = std::make_shared<UVWallpaper>();
                record->setWp_id(ReplyFields::id(entry, "user_id"));
                record->setWp_url(ReplyFields::text(entry, "image"));
                return record;
            }, {"user_id"});
            // A row that replyRow rejects comes back empty and is not added.
            if (capture) captures->push_back(std::move(capture));
        }
    }
    homeImage_->setContents(std::move(captures));
    ReplyRows().append(*popularUsers_, result["user"],
                       [](const kit::Value& user) { return UVUser::fromReply(user, kUserKeys); });
}
