/*
 * A ranking tab loads its places in one request, keeps them in all_, and moves them into shown_
 * ten at a time as the list asks for more. The list adds one load-more row while places remain
 * hidden, and isMoreLoad_ blocks a second ask until reveal clears it. Explicit instantiations for
 * the four record types match the extern declarations of the header.
 */
#include "lists/RankingTab.h"

#include <algorithm>
#include <type_traits>

#include "core/LocaleHelpers.h"
#include "core/ReplyRows.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVUser.h"
#include "core/UVWallpaper.h"

namespace {

template <class Record>
std::shared_ptr<Record> rankedRecord(const kit::Value& entry) {
    return Record::fromReply(entry, UVReplySource::Ranking);
}

template <>
std::shared_ptr<UVUser> rankedRecord<UVUser>(const kit::Value& entry) {
    // Ranked users are read with these user-specific key names instead.
    static constexpr std::string_view kKeys[] = {"user_id", "user_name", "user_image", "follower_num"};
    return UVUser::fromReply(entry, kKeys);
}

// A ranked user is told by its "user_id", any other place by its "id".
template <class Record>
constexpr RowKey rowKey() {
    return RowKey(std::is_same_v<Record, UVUser> ? "user_id" : "id");
}

}  // namespace

template <class Record>
std::string RankingTab<Record>::cacheName() const {
    // E.g. address "A", ranking_type "icon", scope "daily" and region 1 give
    // "A/icon/daily?locale_id=1", so each tab and region is stored apart.
    return address_ + "/" + query_["ranking_type"].stringValue() + "/" + query_["scope"].stringValue() +
           "?locale_id=" + std::to_string(getLocaleRegion());
}

template <class Record>
kit::Dict RankingTab<Record>::requestParams() const {
    kit::Dict params = query_;
    // The page sent is step_, so the first request after reset asks for page 0.
    params.set("page", std::to_string(step_));
    params.set("limit", std::to_string(kLimit));
    return params;
}

template <class Record>
void RankingTab<Record>::startLoad() {
    isLoad_ = false;
    // Forgetting the request makes any answer to an earlier one not current.
    request_.forget();
}

template <class Record>
void RankingTab<Record>::reset() {
    all_->clear();
    shown_->clear();
    ids_->clear();
    itemCount_ = 0;
    step_ = 0;
}

template <class Record>
void RankingTab<Record>::show(const kit::Dict& result) {
    all_->clear();
    shown_->clear();
    ids_->clear();
    ReplyRows().append(*all_, result["lists"], [this](const kit::Value& entry) {
        // The id is taken when the callback runs for an entry, alongside building its record.
        ids_->push_back(entry["id"]);
        return rankedRecord<Record>(entry);
    }, rowKey<Record>());
    // The first ten places show at once, or all when fewer; e.g. 50 places show 10, 7 places show
    // 7.
    const auto first = std::min<std::size_t>(all_->size(), kRevealStep);
    shown_->assign(all_->begin(), all_->begin() + static_cast<std::ptrdiff_t>(first));
    // The count is the full list size, so the load-more row stays while shown is shorter than all.
    itemCount_ = static_cast<int>(all_->size());
    // Step 1 means the first ten are out; reveal counts on from here.
    step_ = 1;
    isLoad_ = true;
}

template <class Record>
bool RankingTab<Record>::wantsMore(int row) const {
    return row == rowCount() - 1 && shownCount() < itemCount_ && !isMoreLoad_;
}

template <class Record>
void RankingTab<Record>::reveal() {
    ++step_;
    // E.g. step 1 becomes 2: places from max(10, shown) up to min(20, 50), so 10 to 19 are added;
    // starting at the shown count avoids adding a place twice.
    const int to = std::min(step_ * kRevealStep, static_cast<int>(all_->size()));
    for (int i = std::max((step_ - 1) * kRevealStep, shownCount()); i < to; ++i)
        shown_->push_back((*all_)[static_cast<std::size_t>(i)]);
    // Clearing this lets wantsMore ask again.
    isMoreLoad_ = false;
}

template <class Record>
int RankingTab<Record>::rowCount() const {
    const int n = shownCount();
    // An empty tab still has one row.
    if (n == 0) return 1;
    // The extra row is the load-more row; e.g. 10 shown of 50 gives 11 rows, row 10 being
    // load-more.
    return n < itemCount_ ? n + 1 : n;
}

template <class Record>
std::shared_ptr<Record> RankingTab<Record>::shownAt(int row) const {
    // Any row outside the shown places, the load-more row included, gives nullptr.
    if (row < 0 || row >= shownCount()) return nullptr;
    return (*shown_)[static_cast<std::size_t>(row)];
}

template class RankingTab<UVIcon>;
template class RankingTab<UVStamp>;
template class RankingTab<UVWallpaper>;
template class RankingTab<UVUser>;
