// The composer's refresh of the pickers' lists: requests on the main loop, merges on workers.
#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBListMerge.h"
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "foundation/RunLoop.h"

namespace {

// Mutual friend requests grow by 10 entries each time; a topic page asks for 15, and a reply
// counting exactly 15 means more may follow.
constexpr int kMutualPage = 10;
constexpr int kTopicPage = 15;

using Composer = TCWBRebroadcastMsgViewController;

// The engine calls these adapters with the object passed in the request, which is always
// strongSelf<Composer>() here, so the static_cast back to the composer holds.
template <void (Composer::*handler)(const kit::Value&)>
TCWBResultSelector onReply() {
    return [](kit::Object& me, const kit::Value& reply) { (static_cast<Composer&>(me).*handler)(reply); };
}

template <void (Composer::*handler)(const TCWBError&)>
TCWBErrorSelector onFailure() {
    return [](kit::Object& me, const TCWBError& error) { (static_cast<Composer&>(me).*handler)(error); };
}

}  // namespace

// Replies whose "data" is not a dictionary give null, and every handler then ignores them.
const kit::Dict* TCWBRebroadcastMsgViewController::acceptedData(const kit::Value& reply) { return reply["data"].asDict(); }

void TCWBRebroadcastMsgViewController::requestMutualList(int reqNum) {
    weiboEngine_->getFriendMutualListWithFormat("json", weiboEngine_->name(), weiboEngine_->openId(), reqNum, 0, 0,
                                                strongSelf<Composer>(), onReply<&Composer::didRequestMutualList>(),
                                                onFailure<&Composer::failedRequestMutualList>());
    // The index is raised after the send, so when the reply arrives it already counts that
    // request.
    ++nMutualIndex_;
}

void TCWBRebroadcastMsgViewController::requestTopicPage() {
    weiboEngine_->gethtRecentUsedWithFormat("json", kTopicPage, nRecentHtIndex_, 0, strongSelf<Composer>(),
                                            onReply<&Composer::didRequestTopic>(),
                                            onFailure<&Composer::failedRequestTopic>());
    ++nRecentHtIndex_;
}

void TCWBRebroadcastMsgViewController::didRequestMutualList(const kit::Value& reply) {
    const kit::Dict* data = acceptedData(reply);
    if (!data) return;
    const kit::Value& info = (*data)["info"];
    kit::Array items = tcwb_lists::withHeads(info.asArray() ? *info.asArray() : kit::Array());
    // Each request asks from the start for 10 more than the one before: the k-th for 10 × k.
    const int next = kMutualPage * (nMutualIndex_ + 1);
    // mutualPaging_ decides from these items, "hasnext" and the size to ask for next whether
    // another request is due. After the first reply, with nMutualIndex_ 1, that size is 20.
    const bool due = mutualPaging_.nextDue(items, TCWBListPaging::moreFollow((*data)["hasnext"]), next);
    // Each reply's items are merged whether or not another request follows.
    mergeOnWorker(&FileStreame::getMutualFriendPath, std::move(items), &tcwb_lists::mergeFriends);
    if (due) requestMutualList(next);
}

void TCWBRebroadcastMsgViewController::didRequestIntimateFriend(const kit::Value& reply) {
    const kit::Dict* data = acceptedData(reply);
    if (!data) return;
    const kit::Value& info = (*data)["info"];
    // Intimate friends come in one reply, with no paging.
    mergeOnWorker(&FileStreame::getIntimateFriendPath, info.asArray() ? *info.asArray() : kit::Array(),
                  &tcwb_lists::mergeFriends);
}

void TCWBRebroadcastMsgViewController::didRequestTopic(const kit::Value& reply) {
    const kit::Dict* data = acceptedData(reply);
    if (!data) return;
    kit::Array texts;
    // Only each topic's "text" field is kept and merged.
    if (const kit::Array* items = (*data)["info"].asArray())
        for (const kit::Value& item : *items) texts.push_back(item["text"]);
    const kit::Value& succnum = (*data)["succnum"];
    // The product is widened to 64 bits before multiplying; after the second page it is 15 × 2 =
    // 30.
    const bool due = topicPaging_.nextDue(texts, succnum.isNumber() && succnum.integerValue() == kTopicPage,
                                          std::int64_t{kTopicPage} * nRecentHtIndex_);
    mergeOnWorker(&FileStreame::getTopicPath, std::move(texts), &tcwb_lists::mergeTopics);
    if (due) requestTopicPage();
}

void TCWBRebroadcastMsgViewController::mergeOnWorker(std::optional<std::filesystem::path> (*listPath)(std::string_view),
                                                     kit::Array entries,
                                                     bool (*merge)(const std::filesystem::path&, const kit::Array&)) {
    // The name is copied into the task, so the worker never touches the composer. A missing path
    // gives false without merging.
    kit::runInBackground(
        [name = weiboEngine_->name(), entries = std::move(entries), listPath, merge] {
            const auto path = listPath(name);
            return path && merge(*path, entries);
        },
        [held = strongSelf<Composer>()](bool) {});
}
