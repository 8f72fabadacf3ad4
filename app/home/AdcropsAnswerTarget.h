#pragma once
// A screen waiting for a promoted app's tracking link from AdcropsManager: DataLoadSuccess with
// the link ("" when the app is not in the reward-app list), or DataLoadFailed after the failure
// alert.
#include <string>

class AdcropsAnswerTarget {
public:
    virtual ~AdcropsAnswerTarget() = default;
    virtual void DataLoadSuccess(const std::string& link) = 0;
    virtual void DataLoadFailed() = 0;
};
