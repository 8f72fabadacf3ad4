#pragma once
// The request of a list's current load. A new load forgets the earlier request, so an answer to
// it is no longer current and can be dropped; a load answered from a stored reply has none.
#include <memory>

#include "foundation/NotificationCenter.h"

class UVConnectionNotification;

class CurrentRequest final {
public:
    void forget() { request_.reset(); }
    void set(const std::shared_ptr<UVConnectionNotification>& request) { request_ = request; }
    // Whether the notification is the answer (finish or failure) of the current request.
    bool answers(const kit::Notification& n) const;

private:
    std::weak_ptr<UVConnectionNotification> request_;
};
