#pragma once
// The Tencent Weibo client's errors and the callbacks its callers hand over ("selectors"): each is
// called with the caller's delegate, and only while that delegate is alive.
#include <functional>
#include <string>

#include "foundation/Object.h"
#include "foundation/Value.h"

inline constexpr const char* kTCSDKErrorDomain = "TCSDKErrorDomain";
inline constexpr const char* kTCSDKErrorCodeKey = "TCSDKErrorCodeKey";

// The codes of kTCSDKErrorDomain.
enum TCSDKErrorCode : long {
    kTCSDKReplyError = 100,       // the reply is a refusal (tcwbRefusalOf); user info is the reply
    kTCSDKUnreadable = 101,       // an answer that cannot be used ("200"), or the sign-in page closed without a token ("203")
    kTCSDKNoRefreshToken = 201,
    kTCSDKNoRefreshReply = 202,
};

struct TCWBError {
    std::string domain;
    long code = 0;
    kit::Dict userInfo;
    bool operator==(const TCWBError&) const = default;
};

// A sign-in page closed without a token: the one failure told to nobody.
inline TCWBError tcwbNoTokenError() { return {kTCSDKErrorDomain, kTCSDKUnreadable, {{kTCSDKErrorCodeKey, "203"}}}; }
// An answer that cannot be used: a reply that is not JSON, a sign-in's token text that grants nothing.
inline TCWBError tcwbUnreadableError() { return {kTCSDKErrorDomain, kTCSDKUnreadable, {{kTCSDKErrorCodeKey, "200"}}}; }

// A platform error (a failed exchange or page load) in this client's form.
inline TCWBError tcwbErrorFrom(const kit::Error& error) {
    return {error.domain, error.code, kit::Dict{{"NSLocalizedDescription", error.description}}};
}

using TCWBPlainSelector = std::function<void(kit::Object& delegate)>;
using TCWBResultSelector = std::function<void(kit::Object& delegate, const kit::Value& result)>;
using TCWBErrorSelector = std::function<void(kit::Object& delegate, const TCWBError& error)>;

// A delegate held without keeping it alive. It is still known by its address while it is being
// destroyed, so that a delegate going away can have its requests cancelled.
class DelegateObject {
public:
    DelegateObject() = default;
    explicit DelegateObject(std::weak_ptr<kit::Object> delegate) { setDelegate(std::move(delegate)); }
    std::shared_ptr<kit::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<kit::Object> delegate) {
        delegate_ = std::move(delegate);
        address_ = delegate_.lock().get();
    }
    bool holds(const kit::Object* object) const { return object && address_ == object; }

private:
    std::weak_ptr<kit::Object> delegate_;
    const kit::Object* address_ = nullptr;
};
