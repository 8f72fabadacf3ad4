#include "social/ZKTwitterEngine.h"

#include "core/AppSettings.h"
#include "social/TwitterJSONReader.h"
#include "social/ZKTwitterHTTPURLConnection.h"
#include "ui/Image.h"
#include "ui/TextUnits.h"

namespace {

// "name=value" with the value percent-escaped in UTF-8, every reserved character (";/?:@&=$+{}<>,"
// among them) included.
std::string bodyPair(std::string_view name, std::string_view value) {
    return std::string(name) + '=' + kit::percentEscape(value);
}

std::string cutToTweet(const std::string& text) {
    auto end = kit::utf8Offset(text, ZKTwitterEngine::kMaxTweetLength);
    if (kit::utf16Length(std::string_view(text).substr(0, end)) > ZKTwitterEngine::kMaxTweetLength) {
        const auto points = kit::decodeUTF8(std::string_view(text).substr(0, end));
        end = points.back().offset;
    }
    return text.substr(0, end);
}

// A screen name as it may stand in a path or a query (valid names are left as they are).
std::string pathName(const std::string& name) { return kit::percentEscape(name); }

}  // namespace

ZKTwitterEngine::ZKTwitterEngine(ZKTwitterEngineDelegate* delegate) : delegate_(delegate) {}

ZKTwitterEngine::~ZKTwitterEngine() {
    delegate_ = nullptr;
    cancelRequests();
}

void ZKTwitterEngine::cancelRequests() {
    const auto running = std::move(connections_);
    connections_.clear();
    for (const auto& [identifier, connection] : running) connection->cancel();
}

std::string ZKTwitterEngine::APIDomain() const { return AppSettings::shared().value("twitter_api_host") + "/1.1"; }

std::optional<std::string> ZKTwitterEngine::sendUpdate(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return sendRequest("POST", "statuses/update.json", bodyPair("status", cutToTweet(*text)), kTwitterUpdateSend,
                       kTwitterStatus);
}

std::optional<std::string> ZKTwitterEngine::getUserInformationFor(const std::optional<std::string>& screenName) {
    if (!screenName) return std::nullopt;
    return sendRequest("GET", "users/show/" + pathName(*screenName) + ".json", std::nullopt,
                       kTwitterUserInformationRequest, kTwitterUser);
}

std::optional<std::string> ZKTwitterEngine::enableUpdatesFor(const std::optional<std::string>& userID) {
    if (!userID) return std::nullopt;
    return sendRequest("POST", "friendships/create.json", bodyPair("user_id", *userID), kTwitterUpdatesEnable,
                       kTwitterUser);
}

std::optional<std::string> ZKTwitterEngine::isUserTarget(const std::optional<std::string>& screenName,
                                                         const std::optional<std::string>& target) {
    if (!screenName || !target) return std::nullopt;
    const auto official = AppSettings::shared().value("twitter_official_screen_name");
    return sendRequest("GET",
                       "friendships/show.json?source_screen_name=" + pathName(*screenName) +
                           "&target_screen_name=" + pathName(official),
                       std::nullopt, kTwitterFriendshipCheck, kTwitterMiscellaneous);
}

std::shared_ptr<ZKTwitterHTTPURLConnection> ZKTwitterEngine::running(const std::string& identifier) const {
    const auto it = connections_.find(identifier);
    return it == connections_.end() ? nullptr : it->second;
}

std::string ZKTwitterEngine::track(std::shared_ptr<ZKTwitterHTTPURLConnection> connection) {
    auto identifier = connection->identifier();
    connections_[identifier] = std::move(connection);
    return identifier;
}

void ZKTwitterEngine::finish(const std::string& identifier) {
    connections_.erase(identifier);
    if (delegate_) delegate_->connectionFinished(identifier);
}

void ZKTwitterEngine::deliver(int responseType, const kit::Array& records, const std::string& identifier) {
    if (!delegate_) return;
    switch (responseType) {
        case kTwitterStatuses:
        case kTwitterStatus: delegate_->statusesReceived(records, identifier); break;
        case kTwitterUsers:
        case kTwitterUser: delegate_->userInfoReceived(records, identifier); break;
        case kTwitterDirectMessages:
        case kTwitterDirectMessage: delegate_->directMessagesReceived(records, identifier); break;
        case kTwitterMiscellaneous: delegate_->miscInfoReceived(records, identifier); break;
        case kTwitterSearchResults: delegate_->searchResultsReceived(records, identifier); break;
        default: break;
    }
}

void ZKTwitterEngine::connectionDidReceiveResponse(ZKTwitterHTTPURLConnection& connection,
                                                   const kit::URLResponse& response) {
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    connection.resetDataLength();
    const int status = response.statusCode;
    if (status >= 400) {
        if (delegate_)
            delegate_->requestFailed(identifier, {"HTTP", status, "HTTP error " + std::to_string(status)});
    } else if (status == 304 || connection.responseType() == kTwitterGeneric) {
        if (delegate_) delegate_->requestSucceeded(identifier);
        if (status == 304) deliver(connection.responseType(), {}, identifier);
    } else {
        return;
    }
    connection.cancel();
    finish(identifier);
}

void ZKTwitterEngine::connectionDidFinishLoading(ZKTwitterHTTPURLConnection& connection) {
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    if (delegate_) delegate_->requestSucceeded(identifier);
    const int kind = connection.responseType();
    if (kind == kTwitterImage) {
        if (delegate_) delegate_->imageReceived(kit::Image::imageWithData(connection.data()), identifier);
    } else if (kind <= kTwitterSearchResults && kind != kTwitterGeneric) {
        const auto reader = kind == kTwitterMiscellaneous ? twitter_json::Reader::Miscellaneous
                                                          : twitter_json::Reader::Records;
        const std::string body(connection.data().begin(), connection.data().end());
        const auto result = twitter_json::read(body, reader, connection.requestType());
        if (result.error && delegate_) delegate_->requestFailed(identifier, *result.error);
        deliver(kind, result.records, identifier);
    }
    finish(identifier);
}

void ZKTwitterEngine::connectionDidFail(ZKTwitterHTTPURLConnection& connection, const kit::Error& error) {
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    if (delegate_) delegate_->requestFailed(identifier, error);
    finish(identifier);
}
