#pragma once
// The request of a list's current load. A new load forgets the earlier request, so an answer to
// it is no longer current and can be dropped; a load answered from a stored reply has none. The
// request is under way from `set` until it is forgotten.
#include <memory>
#include <utility>

#include "foundation/NotificationCenter.h"

class UVConnectionNotification;

class CurrentRequest final {
public:
    void forget() {
        request_.reset();
        underWay_ = false;
    }
    void set(const std::shared_ptr<UVConnectionNotification>& request) {
        request_ = request;
        underWay_ = request != nullptr;
    }
    // The screen goes away and will not hear the answer: the request is forgotten; true when one
    // was under way, to be sent again when the screen comes back.
    bool leave() {
        request_.reset();
        return std::exchange(underWay_, false);
    }
    // Whether the notification is the answer (finish or failure) of the current request.
    bool answers(const kit::Notification& n) const;

private:
    std::weak_ptr<UVConnectionNotification> request_;
    bool underWay_ = false;
};
