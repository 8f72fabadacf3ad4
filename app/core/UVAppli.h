#pragma once
// One app: a promoted app, or the app that a shortcut opens. A plain record: a new one has every
// number 0 and every text and list nil.
//
// fromReply fills the fields of the named reply keys, in order; each list names its own keys.
// "id" or "store_id" fills `appli_id`, "target_id" `store_id`, "asp_campaign_id" `campaign_id`,
// "target_name" `name`, "link" or "scheme" `urlscheme`, "urlschemes" or "schemes" `url_shemes`,
// "target_description" or "description" `comment`, "target_price" or "price" `price` (as given;
// the list makes the shown price text), "click_url" `appstore_url`, "is_download" `is_dl`, and
// "image" and "currency" their own fields. "name" is `name_real` in some lists and `name` in
// others, so the list sets it.
#include <cstdint>
#include <memory>

#include "core/ReplyFields.h"
#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/Object.h"

class UVAppli final : public kit::Object {
public:
    static std::shared_ptr<UVAppli> fromReply(const kit::Value& entry, ReplyFields::Keys keys);

    std::int64_t appli_id() const { return appli_id_; }
    void setAppli_id(std::int64_t v) { appli_id_ = v; }
    const UVText& store_id() const { return store_id_; }
    void setStore_id(UVText v) { store_id_ = std::move(v); }
    const UVText& campaign_id() const { return campaign_id_; }
    void setCampaign_id(UVText v) { campaign_id_ = std::move(v); }
    const UVText& name_real() const { return name_real_; }
    void setName_real(UVText v) { name_real_ = std::move(v); }
    const UVText& name() const { return name_; }
    void setName(UVText v) { name_ = std::move(v); }
    const UVText& image() const { return image_; }
    void setImage(UVText v) { image_ = std::move(v); }
    const UVText& urlscheme() const { return urlscheme_; }
    void setUrlscheme(UVText v) { urlscheme_ = std::move(v); }
    const UVReplyList& url_shemes() const { return url_shemes_; }
    void setUrl_shemes(UVReplyList v) { url_shemes_ = std::move(v); }
    const UVText& comment() const { return comment_; }
    void setComment(UVText v) { comment_ = std::move(v); }
    const UVText& price() const { return price_; }
    void setPrice(UVText v) { price_ = std::move(v); }
    const UVText& currency() const { return currency_; }
    void setCurrency(UVText v) { currency_ = std::move(v); }
    const UVText& appstore_url() const { return appstore_url_; }
    void setAppstore_url(UVText v) { appstore_url_ = std::move(v); }
    int is_dl() const { return is_dl_; }  // 1: counts as downloaded
    void setIs_dl(int v) { is_dl_ = v; }

private:
    std::int64_t appli_id_ = 0;
    UVText store_id_;
    UVText campaign_id_;
    UVText name_real_;
    UVText name_;
    UVText image_;
    UVText urlscheme_;
    UVReplyList url_shemes_;
    UVText comment_;
    UVText price_;
    UVText currency_;
    UVText appstore_url_;
    int is_dl_ = 0;
};
