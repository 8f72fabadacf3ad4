/*
 * Maps each reply key to the UVAppli setter it fills, through a table of converters. fromReply
 * applies only the keys its caller names.
 */
#include "core/UVAppli.h"

namespace appli_fields {
namespace {

using namespace ReplyFields;
using R = UVAppli;

// Several keys share a setter, such as "id" and "store_id", or "link" and "scheme"; the one named
// later in the caller's list is applied last. Note that "target_id" fills store_id, not appli_id.
constexpr Key<R> kKeys[] = {
    {"id", asId<&R::setAppli_id>},
    {"store_id", asId<&R::setAppli_id>},
    {"target_id", asText<&R::setStore_id>},
    {"asp_campaign_id", asText<&R::setCampaign_id>},
    {"target_name", asText<&R::setName>},
    {"image", asText<&R::setImage>},
    {"link", asText<&R::setUrlscheme>},
    {"scheme", asText<&R::setUrlscheme>},
    {"urlschemes", asList<&R::setUrl_shemes>},
    {"schemes", asList<&R::setUrl_shemes>},
    {"target_description", asText<&R::setComment>},
    {"description", asText<&R::setComment>},
    {"target_price", asText<&R::setPrice>},
    {"price", asText<&R::setPrice>},
    {"currency", asText<&R::setCurrency>},
    {"click_url", asText<&R::setAppstore_url>},
    {"is_download", asInteger<&R::setIs_dl>},
};

}  // namespace
}  // namespace appli_fields

std::shared_ptr<UVAppli> UVAppli::fromReply(const kit::Value& entry, ReplyFields::Keys keys) {
    auto appli = std::make_shared<UVAppli>();
    // The record starts at its defaults, and only the named keys are applied, in the caller's
    // order.
    for (std::string_view key : keys) ReplyFields::fill(appli_fields::kKeys, key, *appli, entry);
    return appli;
}
