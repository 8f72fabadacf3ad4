#pragma once
// One tab of a ranking: the first 50 places in one request, kept as an archived reply for 3600 s
// (the download rankings per tab and region under "address/ranking_type/scope?locale_id=%d"; the
// category lists name theirs themselves), shown ten rows at a time, ten more per reveal. A reply or stored reply replaces the tab's lists (full, shown
// and id lists). The tab remembers the request of its current load; an answer to an earlier one is
// not current. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/CurrentRequest.h"
#include "core/UVRecordList.h"
#include "core/UVReplyList.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"

class UVConnectionNotification;

template <class Record>
class RankingTab {
public:
    static constexpr int kLimit = 50;
    static constexpr int kRevealStep = 10;
    static constexpr double kCacheLifetime = 3600;

    // `query`: what the request sends besides "page" and "limit" ("ranking_type", "scope", ...).
    RankingTab(std::string address, kit::Dict query) : address_(std::move(address)), query_(std::move(query)) {}

    std::string cacheName() const;  // "address/ranking_type/scope?locale_id=%d"
    kit::Dict requestParams() const;

    void startLoad();  // a new load: nothing arrived yet, no request current
    void setRequest(const std::shared_ptr<UVConnectionNotification>& request) { request_.set(request); }
    bool isCurrentReply(const kit::Notification& n) const { return request_.answers(n); }
    bool screenLeft() { return request_.leave(); }  // see CurrentRequest::leave

    void reset();                         // lists and count emptied, step counter 0
    void show(const kit::Dict& result);   // the places of a reply or stored reply
    bool wantsMore(int row) const;        // the last row shows and places remain hidden
    void reveal();

    int rowCount() const;
    bool isLoadMoreRow(int row) const { return row == shownCount() && shownCount() < itemCount_; }
    std::shared_ptr<Record> shownAt(int row) const;

    const std::string& address() const { return address_; }
    const UVRecordList<Record>& all() const { return all_; }
    const UVRecordList<Record>& shown() const { return shown_; }
    const UVReplyList& ids() const { return ids_; }
    int itemCount() const { return itemCount_; }
    int step() const { return step_; }
    bool isLoad() const { return isLoad_; }
    bool isMoreLoad() const { return isMoreLoad_; }
    void setIsMoreLoad(bool pending) { isMoreLoad_ = pending; }

private:
    int shownCount() const { return static_cast<int>(shown_->size()); }

    std::string address_;
    kit::Dict query_;
    UVRecordList<Record> all_ = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    UVRecordList<Record> shown_ = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    UVReplyList ids_ = std::make_shared<kit::Array>();
    int itemCount_ = 0;
    int step_ = 0;
    bool isLoad_ = false;
    bool isMoreLoad_ = false;
    CurrentRequest request_;
};

// The tab of `tabs` whose current request `n` answers, with that request forgotten; nil for none.
template <class Tabs>
auto* answeredTab(Tabs& tabs, const kit::Notification& n) {
    for (auto& tab : tabs)
        if (tab && tab->isCurrentReply(n)) {
            tab->setRequest(nullptr);
            return tab.get();
        }
    return static_cast<decltype(tabs.begin()->get())>(nullptr);
}

class UVIcon;
class UVStamp;
class UVUser;
class UVWallpaper;
extern template class RankingTab<UVIcon>;
extern template class RankingTab<UVStamp>;
extern template class RankingTab<UVWallpaper>;
extern template class RankingTab<UVUser>;
