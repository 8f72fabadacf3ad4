/*
 * Runs the Twitter REST operations. Each public operation checks its inputs, then hands method,
 * path, body and kinds to the subclass's sendRequest, which starts a connection and tracks it
 * under its identifier. The connection forwards its events here. Each handler holds the connection
 * while it runs, reports to the weakly held delegate and ends with finish, which drops the entry
 * and sends connectionFinished. Response headers settle failures and Generic replies at once;
 * other kinds wait for the body, which readerOf picks a JSON reader for and deliver routes by
 * kind.
 */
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
    // Cuts on a code point boundary: if the prefix kit::utf8Offset gives measures more than 140
    // UTF-16 units, its last code point is dropped, so a prefix that ends in a surrogate pair at
    // 141 units becomes 139.
    auto end = kit::utf8Offset(text, ZKTwitterEngine::kMaxTweetLength);
    if (kit::utf16Length(std::string_view(text).substr(0, end)) > ZKTwitterEngine::kMaxTweetLength) {
        const auto points = kit::decodeUTF8(std::string_view(text).substr(0, end));
        end = points.back().offset;
    }
    return text.substr(0, end);
}

// A screen name as it may stand in a path or a query (valid names are left as they are).
std::string pathName(const std::string& name) { return kit::percentEscape(name); }

// The reader of a kind's body; none for the kinds whose body is not JSON.
std::optional<twitter_json::Reader> readerOf(TwitterResponseKind kind) {
    // Generic replies are settled at the header and Image bodies are decoded as pictures, so
    // neither is read as JSON; Miscellaneous has its own reader, and every record kind uses the
    // Records one.
    switch (kind) {
        case TwitterResponseKind::Generic:
        case TwitterResponseKind::Image: return std::nullopt;
        case TwitterResponseKind::Miscellaneous: return twitter_json::Reader::Miscellaneous;
        case TwitterResponseKind::Statuses:
        case TwitterResponseKind::Status:
        case TwitterResponseKind::Users:
        case TwitterResponseKind::User:
        case TwitterResponseKind::DirectMessages:
        case TwitterResponseKind::DirectMessage:
        case TwitterResponseKind::SearchResults: return twitter_json::Reader::Records;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return std::nullopt;
}

}  // namespace

ZKTwitterEngine::ZKTwitterEngine(std::weak_ptr<ZKTwitterEngineDelegate> delegate) : delegate_(std::move(delegate)) {}

ZKTwitterEngine::~ZKTwitterEngine() {
    // Dropped before cancelling, so nothing a cancel sets off can reach the delegate.
    delegate_.reset();
    cancelRequests();
}

void ZKTwitterEngine::cancelRequests() {
    // The table is emptied before any cancel, so nothing a cancel leads to can change the map
    // being walked, and runningRequests is already 0; clear leaves the moved-from map empty
    // whatever state the move left.
    const auto cancelled = std::move(connections_);
    connections_.clear();
    for (const auto& [identifier, connection] : cancelled) connection->cancel();
}

// The host is read from the settings on each call, so a changed setting applies to the next
// request.
std::string ZKTwitterEngine::APIDomain() const { return AppSettings::shared().value("twitter_api_host") + "/1.1"; }

std::optional<std::string> ZKTwitterEngine::sendUpdate(const std::optional<std::string>& text) {
    // A missing text starts nothing; an empty text is still sent.
    if (!text) return std::nullopt;
    return sendRequest("POST", "statuses/update.json", bodyPair("status", cutToTweet(*text)),
                       TwitterRequestType::UpdateSend, TwitterResponseKind::Status);
}

std::optional<std::string> ZKTwitterEngine::getUserInformationFor(const std::optional<std::string>& screenName) {
    if (!screenName) return std::nullopt;
    return sendRequest("GET", "users/show/" + pathName(*screenName) + ".json", std::nullopt,
                       TwitterRequestType::UserInformationRequest, TwitterResponseKind::User);
}

std::optional<std::string> ZKTwitterEngine::enableUpdatesFor(const std::optional<std::string>& userID) {
    if (!userID) return std::nullopt;
    return sendRequest("POST", "friendships/create.json", bodyPair("user_id", *userID),
                       TwitterRequestType::UpdatesEnable, TwitterResponseKind::User);
}

std::optional<std::string> ZKTwitterEngine::isUserTarget(const std::optional<std::string>& screenName,
                                                         const std::optional<std::string>& target) {
    if (!screenName || !target) return std::nullopt;
    // The target is the official account from the settings, not the `target` argument, which only
    // has to be present.
    const auto official = AppSettings::shared().value("twitter_official_screen_name");
    return sendRequest("GET",
                       "friendships/show.json?source_screen_name=" + pathName(*screenName) +
                           "&target_screen_name=" + pathName(official),
                       std::nullopt, TwitterRequestType::FriendshipCheck, TwitterResponseKind::Miscellaneous);
}

std::shared_ptr<ZKTwitterHTTPURLConnection> ZKTwitterEngine::running(const std::string& identifier) const {
    const auto it = connections_.find(identifier);
    // Null for a connection no longer tracked, as after cancelRequests.
    return it == connections_.end() ? nullptr : it->second;
}

std::string ZKTwitterEngine::track(std::shared_ptr<ZKTwitterHTTPURLConnection> connection) {
    auto identifier = connection->identifier();
    // A second connection with the same identifier would replace the first; each connection makes
    // a new UUID for its identifier.
    connections_[identifier] = std::move(connection);
    return identifier;
}

void ZKTwitterEngine::finish(const std::string& identifier) {
    connections_.erase(identifier);
    // Erased before the delegate hears, so runningRequests no longer counts it inside
    // connectionFinished.
    if (const auto listener = delegate()) listener->connectionFinished(identifier);
}

void ZKTwitterEngine::deliver(TwitterResponseKind responseType, const kit::Array& records,
                              const std::string& identifier) {
    const auto listener = delegate();
    if (!listener) return;
    // Singular and plural kinds share a delegate method, and the records array is passed as read
    // either way.
    switch (responseType) {
        case TwitterResponseKind::Statuses:
        case TwitterResponseKind::Status: listener->statusesReceived(records, identifier); break;
        case TwitterResponseKind::Users:
        case TwitterResponseKind::User: listener->userInfoReceived(records, identifier); break;
        case TwitterResponseKind::DirectMessages:
        case TwitterResponseKind::DirectMessage: listener->directMessagesReceived(records, identifier); break;
        case TwitterResponseKind::Miscellaneous: listener->miscInfoReceived(records, identifier); break;
        case TwitterResponseKind::SearchResults: listener->searchResultsReceived(records, identifier); break;
        case TwitterResponseKind::Generic:
        case TwitterResponseKind::Image: break;
    }
}

void ZKTwitterEngine::connectionDidReceiveResponse(ZKTwitterHTTPURLConnection& connection,
                                                   const kit::URLResponse& response) {
    // Keeps the connection alive through finish, which erases the engine's reference while
    // `connection` is still in use.
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    // Each response starts the body again, so data from an earlier response is not kept.
    connection.resetDataLength();
    const int status = response.statusCode;
    // A status outside success fails the request at the header, and the body is never read.
    if (!response.succeeded()) {
        if (const auto listener = delegate()) listener->requestFailed(identifier, kit::httpError(status));
    } else if (connection.responseType() == TwitterResponseKind::Generic) {
        if (const auto listener = delegate()) listener->requestSucceeded(identifier);
    } else {
        // Record kinds wait for connectionDidFinishLoading.
        return;
    }
    connection.cancel();
    finish(identifier);
}

void ZKTwitterEngine::connectionDidFinishLoading(ZKTwitterHTTPURLConnection& connection) {
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    const TwitterResponseKind kind = connection.responseType();
    std::optional<twitter_json::Result> read;
    if (const auto reader = readerOf(kind)) {
        const std::string body(connection.data().begin(), connection.data().end());
        // The request type's number goes to the reader, which copies it into each record.
        read = twitter_json::read(body, *reader, static_cast<int>(connection.requestType()));
    }
    // A refusal ends the request with requestFailed only: the delegate gets no requestSucceeded
    // and no records.
    if (read && read->refusal) {
        // Refused inside a 200 reply: failed, as an error status is.
        if (const auto listener = delegate()) listener->requestFailed(identifier, *read->refusal);
        return finish(identifier);
    }
    // From here the delegate hears requestSucceeded before any image or records.
    if (const auto listener = delegate()) listener->requestSucceeded(identifier);
    if (kind == TwitterResponseKind::Image) {
        if (const auto listener = delegate())
            listener->imageReceived(kit::Image::imageWithData(connection.data()), identifier);
    } else if (read) {
        // A read error is reported after requestSucceeded, and the records that were read are
        // still delivered.
        if (const auto listener = delegate(); read->error && listener)
            listener->requestFailed(identifier, *read->error);
        deliver(kind, read->records, identifier);
    }
    finish(identifier);
}

void ZKTwitterEngine::connectionDidFail(ZKTwitterHTTPURLConnection& connection, const kit::Error& error) {
    const auto keep = running(connection.identifier());
    const auto identifier = connection.identifier();
    if (const auto listener = delegate()) listener->requestFailed(identifier, error);
    // A transport failure ends with finish, as an error status does.
    finish(identifier);
}
