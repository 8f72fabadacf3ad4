/*
 * Fills the shared part of a home-screen page from one reply, in a fixed order: empty everything,
 * then the ticker, the banners, the subclass's own sections, the new and ranking menus, and one
 * menu per attention entry. Items are parsed by the page's parseItems, with the attention flag
 * true only for attention menus.
 */
#include "core/TVLTopPageData.h"

#include <string>

#include "foundation/Bundle.h"

void TVLTopPageData::clearAllData() {
    specialBanners_->clear();
    attention_->clear();
    fresh_->clearAllData();
    popular_->clearAllData();
    fresh_->setTitle(kit::Bundle::main().localizedString(page_.freshTitle));
    popular_->setTitle(kit::Bundle::main().localizedString(page_.popularTitle));
}

void TVLTopPageData::setData(const kit::Value& reply) {
    const kit::Value& result = reply["result"];
    // Emptying first means a section missing from this reply ends up empty instead of keeping the
    // previous reply's rows.
    clearAllData();
    infomationText_ = ReplyFields::text(result, "information").value_or("");

    if (const kit::Array* banners = result["special"].asArray()) {
        for (std::size_t i = 0; i < banners->size(); ++i) {
            auto banner = std::make_shared<TVLTopSPData>();
            banner->setData((*banners)[i]);
            // Every element becomes a banner, so the index matches its place in both the reply and
            // the list.
            banner->setIndex(static_cast<int>(i));
            specialBanners_->push_back(std::move(banner));
        }
    }
    readOwnSections(result);
    install(*fresh_, page_.parseItems(result["new"], false));
    install(*popular_, page_.parseItems(result["ranking"], false));

    if (const kit::Array* entries = result["attention"].asArray()) {
        for (const kit::Value& entry : *entries) {
            auto menu = std::make_shared<UVTopMenu>();
            const kit::Value& attention = entry["attention"];
            menu->setTitle(ReplyFields::text(attention, "title"));
            const kit::Dict* condition = entry["condition"].asDict();
            // The condition is copied into a new dict, and a missing "condition" object gives
            // null.
            menu->setConditions(condition ? std::make_shared<kit::Dict>(*condition) : nullptr);
            menu->setKeyword_type("attention_id");
            // The keyword is set only when the attention id reads as a record id; otherwise it
            // stays unset.
            if (const auto id = ReplyFields::recordId(attention["id"])) menu->setKeyword(std::to_string(*id));
            install(*menu, page_.parseItems(entry[page_.attentionItems], true));
            attention_->push_back(std::move(menu));
        }
    }
}

void TVLTopPageData::install(UVTopMenu& menu, Items items) {
    menu.setContents(std::move(items.records));
    menu.setId_arrays(std::move(items.ids));
}
