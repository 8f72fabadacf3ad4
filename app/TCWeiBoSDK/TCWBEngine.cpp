/*
 * Holds the signed-in state of one app key and drives sign-in. The fields are filled from the
 * keychain at create and from a token text after a sign-in. saveAccessTokenInfo and
 * saveToKeychainWithRetry write them to user defaults and the keychain, and
 * deleteAuthorizeDataInKeychain clears them. Sign-in goes through presentSignInPage, which builds
 * the authorisation address with a fresh state and presents a page. The page reports either to the
 * engine (logInWithDelegate) or to an AuthorizeDelegate waited on in a nested run loop
 * (UIBroadCastMsgWithContent). The file-wide reloadPending flag is set by logOut and cleared by
 * every sign-in report to the engine.
 */
#include "TCWeiBoSDK/TCWBEngine.h"

#include <openssl/rand.h>

#include <cstdio>

#include "TCWeiBoSDK/RelayModule/FileStreame.h"
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/TCWBTokenGrant.h"
#include "core/AppSettings.h"
#include "foundation/Date.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "ui/NavigationController.h"

namespace {

// Shared by all engines. It is set to whether logOut removed every keychain item and cleared by
// either sign-in report.
bool reloadPending = false;

constexpr const char* kAccessTokenItem = "WeiBoAccessToken";
constexpr const char* kOpenIdItem = "WeiBoOpenId";
constexpr const char* kOpenKeyItem = "WeiBoOpenKey";
constexpr const char* kExpireTimeItem = "WeiBoExpireTime";
constexpr const char* kRefreshTokenItem = "WeiBoRefreshToken";
constexpr const char* kNameItem = "WeiBoName";

// A fresh random text for the "state" of one sign-in.
std::string newState() {
    unsigned char bytes[16];
    // If the random source fails, the current clock time as text is used instead.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::to_string(kit::Clock::now());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // The 16 bytes become 32 lower-case hex digits.
    for (const unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

std::string signInAddress(const std::string& appKey, const std::string& redirectURI, const std::string& state) {
    return AppSettings::shared().tencentOpenURL() + "/cgi-bin/oauth2/authorize/ios?" +
           TCWBRequest::stringFromDictionary(kit::Dict{{"client_id", appKey},
                                                       {"response_type", "token"},
                                                       {"redirect_uri", redirectURI},
                                                       {"appfrom", "ios"},
                                                       {"htmlVersion", 1},
                                                       {"state", state}});
}

// A pair missing from the token text removes the key, so a value from an earlier account is not
// left behind.
void setDefault(kit::UserDefaults& defaults, const std::map<std::string, std::string>& pairs, const char* pair,
                const char* key) {
    if (auto it = pairs.find(pair); it != pairs.end()) defaults.setString(it->second, key);
    else defaults.removeObjectForKey(key);
}

}  // namespace

std::shared_ptr<TCWBEngine> TCWBEngine::create(std::string appKey, std::string appSecret, std::string redirectURI) {
    auto engine = std::make_shared<TCWBEngine>();
    engine->appKey_ = std::move(appKey);
    engine->appSecret_ = std::move(appSecret);
    engine->redirectURI_ = std::move(redirectURI);
    engine->httpRequests_.reserve(2);
    // The keychain is read first, so a stored sign-in is restored. The flag ends up true whether
    // or not a token was found.
    engine->readAuthorizeDataFromKeychain();
    engine->isRefreshTokenSuccess_ = true;
    return engine;
}

std::string TCWBEngine::defaultRedirectURI() {
    // A base "x" becomes "x/"; one already ending in "/" is unchanged.
    std::string address = AppSettings::shared().webBaseURL();
    if (!address.ends_with('/')) address += '/';
    return address;
}

bool TCWBEngine::keychainReloadPending() { return reloadPending; }

void TCWBEngine::logInWithDelegate(std::weak_ptr<kit::Object> delegate, TCWBPlainSelector onSuccess,
                                   TCWBErrorSelector onFailure) {
    temp_delegate_ = std::move(delegate);
    onLoginSuccess_ = std::move(onSuccess);
    onLoginFailure_ = std::move(onFailure);
    // An empty redirect address falls back to the default here, before the page is built with it.
    if (redirectURI_.empty()) redirectURI_ = defaultRedirectURI();
    presentSignInPage(weakSelf<TCWBEngine>());
}

std::shared_ptr<TCWBAuthorizeViewController> TCWBEngine::presentSignInPage(
    std::weak_ptr<TCWBAuthorizeViewControllerDelegate> delegate) {
    const auto root = rootViewController_.lock();
    // Without a live root controller nothing is presented, and no login callback will ever come.
    if (!root) return nullptr;
    const std::string state = newState();
    auto page = TCWBAuthorizeViewController::create();
    page->setRequestURLString(signInAddress(appKey_, redirectURI_, state));
    // The page gets the same redirect and state as the address, so it accepts only the answer to
    // this request.
    page->setExpectedRedirect(redirectURI_, state);
    page->setDelegate(std::move(delegate));
    // Held weakly, since the navigation controller owns the page.
    signInPage_ = page;
    root->presentViewController(kit::NavigationController::create(page), true);
    return page;
}

std::shared_ptr<TCWBAuthorizeViewController> TCWBEngine::signInPage() const {
    auto page = signInPage_.lock();
    return page && !page->hasReported() ? page : nullptr;
}

void TCWBEngine::authorizeDidSucceedWithAccessToken(TCWBAuthorizeViewController&, const std::string& tokenText) {
    reloadPending = false;
    // The text is stored before the delegate hears of it. A text that grants nothing goes to
    // onLoginFailure_ with tokenTextError's error.
    const auto failure = applySignIn(tokenText);
    const auto delegate = temp_delegate_.lock();
    if (failure) {
        if (delegate && onLoginFailure_) onLoginFailure_(*delegate, *failure);
    } else if (delegate && onLoginSuccess_) {
        onLoginSuccess_(*delegate);
    }
}

void TCWBEngine::authorizeDidFailuredWithError(TCWBAuthorizeViewController&, const TCWBError& error) {
    reloadPending = false;
    if (const auto delegate = temp_delegate_.lock(); delegate && onLoginFailure_) onLoginFailure_(*delegate, error);
}

std::optional<TCWBError> TCWBEngine::applySignIn(const std::string& tokenText) {
    // Nothing is stored or changed when the text grants no token.
    if (!saveAccessTokenInfo(tokenText)) return tokenTextError(tokenText);
    saveToKeychainWithRetry();
    isRefreshTokenSuccess_ = true;
    refreshError_.reset();
    return std::nullopt;
}

// All three must be non-empty; a sign-in that leaves any of them empty counts as signed out.
bool TCWBEngine::isLoggedIn() const { return !name_.empty() && !accessToken_.empty() && !refreshToken_.empty(); }

bool TCWBEngine::isAuthorizeExpired() {
    // Checking an expired token also clears it, as a side effect.
    if (kit::Clock::now() <= expireTime_) return false;
    deleteAuthorizeDataInKeychain();
    return true;
}

bool TCWBEngine::logOut() {
    // The user's folder is found by name_, which the keychain deletion below does not clear.
    if (const auto folder = FileStreame::getUserDirectory(name_)) FileStreame::deleteDirectory(*folder);
    const bool deleted = deleteAuthorizeDataInKeychain();
    reloadPending = deleted;
    return deleted;
}

bool TCWBEngine::saveAccessTokenInfo(const std::string& tokenText) {
    const auto grant = tcwbTokenGrant(tokenText);
    if (!grant) return false;
    const auto& pairs = grant->pairs;
    // The access token goes to the shared token store before any field changes.
    social_tokens::write(social_tokens::kTencentToken, grant->accessToken);
    auto& defaults = kit::UserDefaults::standard();
    setDefault(defaults, pairs, "openid", "tencent_account_id");
    setDefault(defaults, pairs, "nick", "tencent_user_name");
    defaults.synchronize();
    accessToken_ = grant->accessToken;
    expireTime_ = kit::Clock::now() + static_cast<double>(grant->lifetime);
    name_ = grant->pair("name");
    refreshToken_ = grant->pair("refresh_token");
    // openid and openkey change only when present; otherwise the earlier values stay.
    if (auto it = pairs.find("openid"); it != pairs.end()) openId_ = it->second;
    if (auto it = pairs.find("openkey"); it != pairs.end()) openKey_ = it->second;
    return true;
}

bool TCWBEngine::saveAuthorizeDataToKeychain() {
    auto& keychain = kit::Keychain::shared();
    const std::string service = keychainServiceName();
    char expiry[64];
    // "%lf" writes six decimals, which readAuthorizeDataFromKeychain parses back.
    std::snprintf(expiry, sizeof expiry, "%lf", expireTime_);
    const std::pair<const char*, std::string> items[] = {
        {kAccessTokenItem, accessToken_}, {kOpenIdItem, openId_},         {kOpenKeyItem, openKey_},
        {kExpireTimeItem, expiry},        {kRefreshTokenItem, refreshToken_}, {kNameItem, name_}};
    bool all = true;
    // `all` comes last in the expression, so every non-empty value is still written after a
    // failure. An empty value is never written and makes the result false.
    for (const auto& [account, value] : items) all = !value.empty() && keychain.write(service, account, value) && all;
    return all;
}

void TCWBEngine::readAuthorizeDataFromKeychain() {
    const auto& keychain = kit::Keychain::shared();
    const std::string service = keychainServiceName();
    openId_ = keychain.read(service, kOpenIdItem);
    openKey_ = keychain.read(service, kOpenKeyItem);
    accessToken_ = keychain.read(service, kAccessTokenItem);
    expireTime_ = kit::Value(keychain.read(service, kExpireTimeItem)).doubleValue();
    refreshToken_ = keychain.read(service, kRefreshTokenItem);
    name_ = keychain.read(service, kNameItem);
    // Only a stored token turns the flag on here; create sets it true afterwards anyway.
    if (!accessToken_.empty()) isRefreshTokenSuccess_ = true;
}

bool TCWBEngine::deleteAuthorizeDataInKeychain() {
    // Only the access token and the expiry are cleared in memory; the other fields keep their
    // values.
    accessToken_.clear();
    expireTime_ = 0;
    auto& keychain = kit::Keychain::shared();
    const std::string service = keychainServiceName();
    bool all = true;
    for (const char* account :
         {kAccessTokenItem, kExpireTimeItem, kRefreshTokenItem, kNameItem, kOpenIdItem, kOpenKeyItem}) {
        keychain.remove(service, account);
        // An item counts as deleted only if it is gone afterwards, whatever remove did.
        all = !keychain.contains(service, account) && all;
    }
    return all;
}

void TCWBEngine::saveToKeychainWithRetry() {
    if (saveAuthorizeDataToKeychain()) return;
    const std::string accessToken = accessToken_;
    const double expireTime = expireTime_;
    // The deletion clears accessToken_ and expireTime_, so both are saved before it and restored
    // after it. If any item survives the deletion, the second write is not tried, and its own
    // result is not checked.
    if (!deleteAuthorizeDataInKeychain()) return;
    accessToken_ = accessToken;
    expireTime_ = expireTime;
    saveAuthorizeDataToKeychain();
}

std::optional<std::string> TCWBEngine::refreshAccessToken(const std::string& clientId, const std::string& grantType,
                                                          const std::string& refreshToken) {
    const std::string url = AppSettings::shared().tencentOpenURL() + "/cgi-bin/oauth2/access_token?" +
                            TCWBRequest::stringFromDictionary(kit::Dict{
                                {"client_id", clientId}, {"grant_type", grantType}, {"refresh_token", refreshToken}});
    const auto body = TCWBRequest::connect(url);
    // A missing or empty body gives nothing.
    if (!body || body->empty()) return std::nullopt;
    return kit::stringFromData(*body);
}

void TCWBEngine::UIBroadCastMsgWithContent(const std::string& content, std::shared_ptr<const kit::Image> image,
                                           std::optional<kit::Dict> reserved, std::weak_ptr<kit::Object> delegate,
                                           TCWBPlainSelector onPostStart, TCWBResultSelector onPostSuccess,
                                           TCWBErrorSelector onPostFailure) {
    if (!isLoggedIn()) {
        // The waiter, not the engine, is the page's delegate here, so onLoginSuccess_ and
        // onLoginFailure_ are not called. wait blocks this call until the page reports.
        const auto waiter = std::make_shared<AuthorizeDelegate>();
        if (!presentSignInPage(waiter)) return;
        waiter->wait();
        if (waiter->returnCode()) applySignIn(*waiter->returnCode());
    }
    // Still signed out (page cancelled, text refused or a field left empty) means returning with
    // nothing opened.
    if (!isLoggedIn()) return;
    TCWBBroadcastParameters parameters;
    parameters.requestDelegate = DelegateObject(std::move(delegate));
    parameters.postStartCallback = std::move(onPostStart);
    parameters.successCallback = std::move(onPostSuccess);
    parameters.failureCallback = std::move(onPostFailure);
    // Empty content leaves parameters.content at its default.
    if (!content.empty()) parameters.content = content;
    parameters.image = std::move(image);
    parameters.reserved = std::move(reserved);
    const auto root = rootViewController_.lock();
    if (!root) return;
    // The composer holds the engine strongly.
    auto composer = TCWBRebroadcastMsgViewController::create(strongSelf<TCWBEngine>(), std::move(parameters));
    root->presentViewController(kit::NavigationController::create(composer), true);
}
