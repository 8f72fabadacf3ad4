/*
 * Builds Tencent Weibo open-API calls and routes their outcomes back to callers. Each posting or
 * listing method packs its parameters into a Dict and hands it to initRequestWithMethodName. That
 * method first makes sure a usable access token exists, refreshing it with the refresh token when
 * expired. It then builds a TCWBRequest carrying the common pairs, starts it, and records it in
 * httpRequests_ with the caller's delegate and selectors. The request reports back to
 * requestDidFinishLoadingWithResult or requestDidFailWithError, which find the entry by the
 * request's address and call its selector only while the delegate is still alive.
 */
#include "TCWeiBoSDK/TCWBEngine.h"

#include <algorithm>
#include <cstdio>

#include "TCWeiBoSDK/TCWBTokenGrant.h"
#include "core/AppSettings.h"
#include "foundation/NetworkInterfaces.h"
#include "ui/AlertView.h"

namespace {

// A coordinate as the platform takes it: "%f", six decimals.
std::string coordinateText(double degrees) {
    char text[64];
    // For example, 116.4 gives "116.400000".
    std::snprintf(text, sizeof text, "%f", degrees);
    return text;
}

void putLocation(kit::Dict& pairs, const std::optional<TCWBEngine::Location>& location) {
    if (!location) return;
    pairs.set("longitude", coordinateText(location->longitude));
    pairs.set("latitude", coordinateText(location->latitude));
}

void putText(kit::Dict& pairs, const char* key, const std::optional<std::string>& text) {
    if (text) pairs.set(key, *text);
}

void putReserved(kit::Dict& pairs, const std::optional<kit::Dict>& reserved) {
    if (!reserved) return;
    // Reserved pairs are set last, after every named pair the call methods put in.
    for (const auto& [key, value] : *reserved) pairs.set(key, value);
}

}  // namespace

void TCWBEngine::fail(const std::weak_ptr<kit::Object>& delegate, const TCWBErrorSelector& failure,
                      const TCWBError& error) {
    // A delegate already destroyed, or an empty selector, means the failure is dropped without
    // notice.
    if (const auto receiver = delegate.lock(); receiver && failure) failure(*receiver, error);
}

void TCWBEngine::initRequestWithMethodName(const std::string& methodName, const std::string& httpMethod,
                                           kit::Dict params, TCWBPostDataType postDataType,
                                           std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                           TCWBErrorSelector onFailure) {
    temp_delegate_ = delegate;
    // Without a refresh token no call can be made, whether or not the access token has expired.
    if (refreshToken_.empty()) {
        fail(delegate, onFailure, {kTCSDKErrorDomain, kTCSDKNoRefreshToken, {}});
        return;
    }
    // The stored token data is reloaded first, so that the expiry check below looks at the current
    // token.
    if (keychainReloadPending()) readAuthorizeDataFromKeychain();
    const std::string appKey = AppSettings::shared().tencentAppKey();
    if (isAuthorizeExpired()) {
        // The refresh runs synchronously, before any request is built, so an expired token is
        // never sent.
        const auto reply = refreshAccessToken(appKey, "refresh_token", refreshToken_);
        if (!reply) {
            fail(delegate, onFailure, {kTCSDKErrorDomain, kTCSDKNoRefreshReply, {}});
            return;
        }
        // The refresh reply is token text, not JSON; any "errorCode=" in it marks a refused
        // refresh, which is kept in refreshError_ for later calls.
        if (reply->find("errorCode=") != std::string::npos) {
            isRefreshTokenSuccess_ = false;
            refreshError_ = tokenTextError(*reply);
            fail(delegate, onFailure, *refreshError_);
            return;
        }
        if (!saveAccessTokenInfo(*reply)) {
            fail(delegate, onFailure, {kTCSDKErrorDomain, kTCSDKNoRefreshReply, {}});
            return;
        }
        isRefreshTokenSuccess_ = true;
        refreshError_.reset();
        // The new token data is saved only after saveAccessTokenInfo has accepted the reply.
        saveToKeychainWithRetry();
    }
    // A refresh that failed earlier keeps blocking every call until a refresh succeeds; the stored
    // error is reported again each time.
    if (!isRefreshTokenSuccess_) {
        if (refreshError_) fail(delegate, onFailure, *refreshError_);
        return;
    }
    if (accessToken_.empty() || openId_.empty()) {
        fail(delegate, onFailure, {kTCSDKErrorDomain, kTCSDKNoRefreshToken, {}});
        return;
    }
    // The address already ends in "?", so the common pairs follow directly, e.g.
    // ".../api/t/add?access_token=…&oauth_consumer_key=…"; a GET's own parameters are then joined
    // with "&".
    const std::string address = AppSettings::shared().tencentOpenURL() + "/api/" + methodName + "?";
    // The IP is looked up once and kept; deviceIPAdress returns "(null)" rather than an empty
    // text, so the clientip pair is never empty because of it.
    if (ip_iphone_.empty()) ip_iphone_ = deviceIPAdress();
    // The default is added only when the caller has not given an "appfrom" (for example through
    // reserved pairs).
    if (!params.contains("appfrom")) params.set("appfrom", "ios-sdk-2.0");
    auto request = TCWBRequest::requestWithURL(address, {accessToken_, appKey, openId_, ip_iphone_, "2.a", "all"},
                                               postDataType, httpMethod, std::move(params), {},
                                               weakSelf<TCWBEngine>());
    // requestWithURL returns no request when any of the six common pairs is empty; in that case no
    // selector is called.
    if (!request) return;
    request->connect();
    // The request is recorded after connect() starts it.
    managerRequestWithRequest(std::move(request), std::move(delegate), std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::managerRequestWithRequest(std::shared_ptr<TCWBRequest> request, std::weak_ptr<kit::Object> delegate,
                                           TCWBResultSelector success, TCWBErrorSelector failure) {
    // Entries whose request reports complete() are pruned here, so the list grows only with
    // unfinished or unfinalised exchanges.
    std::erase_if(httpRequests_, [](const Entry& entry) { return entry.request->complete(); });
    httpRequests_.push_back({std::move(request), DelegateObject(std::move(delegate)), std::move(success), std::move(failure)});
}

// Matches by address, so a request that has been pruned or was never recorded gets nullptr and its
// outcome is ignored.
TCWBEngine::Entry* TCWBEngine::entryOf(const TCWBRequest& request) {
    for (Entry& entry : httpRequests_)
        if (entry.request.get() == &request) return &entry;
    return nullptr;
}

void TCWBEngine::requestDidFinishLoadingWithResult(TCWBRequest& request, const kit::Value& result) {
    const Entry* entry = entryOf(request);
    if (!entry) return;
    // Locking the delegate keeps it alive for the whole callback; a destroyed delegate gets
    // nothing.
    const auto delegate = entry->delegate.delegate();
    // The selector is copied before it is called, because a callback that starts a new call runs
    // managerRequestWithRequest, which can erase this entry or reallocate the list.
    const TCWBResultSelector success = entry->success;
    if (delegate && success) success(*delegate, result);
}

void TCWBEngine::requestDidFailWithError(TCWBRequest& request, const TCWBError& error) {
    const Entry* entry = entryOf(request);
    if (!entry) return;
    const auto delegate = entry->delegate.delegate();
    const TCWBErrorSelector failure = entry->failure;
    if (delegate && failure) failure(*delegate, error);
}

// Entries are matched by the delegate's recorded address, so this still works while the delegate
// is being destroyed and can no longer be locked.
void TCWBEngine::cancelSpecifiedDelegateAllRequest(const kit::Object* delegate) {
    for (const Entry& entry : httpRequests_)
        if (entry.delegate.holds(delegate) && !entry.request->complete()) entry.request->disconnect();
}

void TCWBEngine::cancelAllRequest() {
    for (const Entry& entry : httpRequests_)
        if (!entry.request->complete()) entry.request->disconnect();
}

std::string TCWBEngine::deviceIPAdress() const {
    // Picks the first IPv4 interface that is up and not loopback, in the order ipv4Interfaces
    // gives.
    for (const kit::NetworkInterface& interface : kit::ipv4Interfaces())
        if (interface.up && !interface.loopback) return interface.address;
    return "(null)";
}

void TCWBEngine::postTextTweetWithFormat(const std::string& format, const std::optional<std::string>& content,
                                         const std::optional<std::string>& clientIP,
                                         const std::optional<Location>& location,
                                         const std::optional<kit::Dict>& reserved, std::weak_ptr<kit::Object> delegate,
                                         TCWBResultSelector onSuccess, TCWBErrorSelector onFailure) {
    kit::Dict pairs{{"format", format}};
    putText(pairs, "content", content);
    putText(pairs, "clientip", clientIP);
    putLocation(pairs, location);
    putReserved(pairs, reserved);
    initRequestWithMethodName("t/add", "POST", std::move(pairs), TCWBPostDataType::Form, std::move(delegate),
                              std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::postPictureTweetWithFormat(const std::string& format, const std::optional<std::string>& content,
                                            const std::optional<std::string>& clientIP,
                                            const std::optional<kit::Value>& pic,
                                            const std::optional<std::string>& compatibleFlag,
                                            const std::optional<Location>& location,
                                            const std::optional<kit::Dict>& reserved,
                                            std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                            TCWBErrorSelector onFailure) {
    kit::Dict pairs{{"format", format}};
    putText(pairs, "compatibleflag", compatibleFlag);
    putText(pairs, "content", content);
    putText(pairs, "clientip", clientIP);
    // An image or data value becomes a file part of the multipart body; any other value is sent as
    // text.
    if (pic) pairs.set("pic", *pic);
    putLocation(pairs, location);
    putReserved(pairs, reserved);
    initRequestWithMethodName("t/add_pic", "POST", std::move(pairs), TCWBPostDataType::Multipart, std::move(delegate),
                              std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::getFriendMutualListWithFormat(const std::string& format, const std::optional<std::string>& name,
                                               const std::optional<std::string>& fopenID, int reqNum, int startIndex,
                                               int install, std::weak_ptr<kit::Object> delegate,
                                               TCWBResultSelector onSuccess, TCWBErrorSelector onFailure) {
    // With name_ empty and no fopenID, an alert is shown and neither selector is called.
    if (name_.empty() && !fopenID) {
        kit::AlertView::create("", "用户名和fopenid至少选填一个", {}, "确定")->show();
        return;
    }
    // Integers go in as numbers and are written in plain text form, e.g. reqnum 30 becomes
    // "reqnum=30".
    kit::Dict pairs{{"format", format}, {"reqnum", reqNum}, {"startindex", startIndex}, {"install", install}};
    if (!name_.empty()) pairs.set("name", name.value_or(std::string()));
    putText(pairs, "fopenid", fopenID);
    initRequestWithMethodName("friends/mutual_list", "GET", std::move(pairs), TCWBPostDataType::None,
                              std::move(delegate), std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::getFriendIntimateListWithFormat(const std::string& format, int reqNum,
                                                 std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                                 TCWBErrorSelector onFailure) {
    // A GET with no post data, so the pairs go into the query string.
    initRequestWithMethodName("friends/get_intimate_friends", "GET", kit::Dict{{"format", format}, {"reqnum", reqNum}},
                              TCWBPostDataType::None, std::move(delegate), std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::gethtRecentUsedWithFormat(const std::string& format, int reqNum, int page, int sortType,
                                           std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                           TCWBErrorSelector onFailure) {
    initRequestWithMethodName("ht/recent_used", "GET",
                              kit::Dict{{"format", format}, {"reqnum", reqNum}, {"page", page}, {"sorttype", sortType}},
                              TCWBPostDataType::None, std::move(delegate), std::move(onSuccess), std::move(onFailure));
}
