#pragma once
// The adcrops list controller: made with a configuration delegate (may be none) and a receiver
// (weak), it is asked for the list of promoted applications with requestDataList(). The answer,
// a list or a failure, is what a test or the shell has set (an empty list when nothing is set),
// read when the answer comes: always on a later turn of the main loop, never within the request.
// The receiver then hears dataListLoaded (and dataList() holds the entries) or dataListFailed.
// A controller that is gone by then answers no one. Requests are recorded in ServiceLog under "adcrops".
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Value.h"

namespace kit {

class AdcropsListController;

struct AdcropsEntry {
    std::string appId;
    std::string storeId;
    std::string title;
    std::string iconURL;
    std::string linkURL;
    double price = 0;
    std::string description;
};

// The library's configuration questions; none are asked here.
class AdcropsConfigDelegate {
public:
    virtual ~AdcropsConfigDelegate() = default;
};

class AdcropsListReceiver {
public:
    virtual ~AdcropsListReceiver() = default;
    virtual void dataListLoaded(AdcropsListController& /*controller*/) {}
    virtual void dataListFailed(AdcropsListController& /*controller*/, const Error& /*error*/) {}
};

class AdcropsListController : public Object {
public:
    AdcropsListController(std::weak_ptr<AdcropsConfigDelegate> config, std::weak_ptr<AdcropsListReceiver> receiver);
    static std::shared_ptr<AdcropsListController> create(std::weak_ptr<AdcropsConfigDelegate> config,
                                                         std::weak_ptr<AdcropsListReceiver> receiver);

    // The answer every request gets from now on.
    static void setAnswer(std::vector<AdcropsEntry> dataList);
    static void setAnswer(Error failure);
    static void resetAnswer();  // an empty list

    std::shared_ptr<AdcropsConfigDelegate> configDelegate() const { return config_.lock(); }
    void requestDataList();
    const std::vector<AdcropsEntry>& dataList() const { return dataList_; }

private:
    void answer();

    std::weak_ptr<AdcropsConfigDelegate> config_;
    std::weak_ptr<AdcropsListReceiver> receiver_;
    std::vector<AdcropsEntry> dataList_;
};

}  // namespace kit
