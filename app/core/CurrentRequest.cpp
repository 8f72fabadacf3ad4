/*
 * Matches a notification to the current request by comparing its object with the request while
 * that request is still alive.
 */
#include "core/CurrentRequest.h"

#include "core/UVConnectionNotification.h"

bool CurrentRequest::answers(const kit::Notification& n) const {
    const auto request = request_.lock();
    return request && n.object == request;
}
