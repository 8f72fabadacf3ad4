#pragma once
// The Twitter REST client (API 1.1): turns an operation into a request, runs it, reads the JSON
// reply with the reader of its kind and tells the delegate (held weakly), under the identifier the
// operation returned. Building, signing and starting a request is the subclass's step
// (sendRequest); the engine is shared-owned, its connections hold it weakly. A status outside
// 2xx, or a reply that carries Twitter's "errors", is the request's failure and nothing else.
// Going away cancels every running request; its delegate then hears nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/URLConnection.h"
#include "social/ZKTwitterEngineDelegate.h"

class ZKTwitterHTTPURLConnection;

// The reply kinds: which reader reads the body and which delegate method gets the records.
enum class TwitterResponseKind {
    Statuses = 0,
    Status = 1,
    Users = 2,
    User = 3,
    DirectMessages = 4,
    DirectMessage = 5,
    Generic = 6,
    Image = 7,
    Miscellaneous = 8,
    SearchResults = 9,
};

// The request types the operations name; the number is copied into every record as
// `source_api_request_type`.
enum class TwitterRequestType {
    UpdateSend = 5,
    UserInformationRequest = 12,
    UpdatesEnable = 17,
    FriendshipCheck = 19,
};

class ZKTwitterEngine : public std::enable_shared_from_this<ZKTwitterEngine> {
public:
    static constexpr int kMaxTweetLength = 140;

    explicit ZKTwitterEngine(std::weak_ptr<ZKTwitterEngineDelegate> delegate);
    virtual ~ZKTwitterEngine();
    ZKTwitterEngine(const ZKTwitterEngine&) = delete;
    ZKTwitterEngine& operator=(const ZKTwitterEngine&) = delete;

    const std::optional<std::string>& username() const { return username_; }
    // The platform's connections keep no cookies: there are none of the API host's to drop.
    void setUsername(std::optional<std::string> username) { username_ = std::move(username); }

    // Each returns the identifier of the started request, or none when it started nothing.
    // The text is cut to 140 UTF-16 units, never inside a surrogate pair.
    std::optional<std::string> sendUpdate(const std::optional<std::string>& text);
    std::optional<std::string> getUserInformationFor(const std::optional<std::string>& screenName);
    std::optional<std::string> enableUpdatesFor(const std::optional<std::string>& userID);
    // The friendship of `screenName` with the official account (`target` only has to be given).
    std::optional<std::string> isUserTarget(const std::optional<std::string>& screenName,
                                            const std::optional<std::string>& target);

    // The connection's events (ZKTwitterHTTPURLConnection hands them over).
    void connectionDidReceiveResponse(ZKTwitterHTTPURLConnection& connection, const kit::URLResponse& response);
    void connectionDidFinishLoading(ZKTwitterHTTPURLConnection& connection);
    void connectionDidFail(ZKTwitterHTTPURLConnection& connection, const kit::Error& error);

    std::size_t runningRequests() const { return connections_.size(); }
    // Cancels every running request; the delegate hears nothing of them.
    void cancelRequests();

protected:
    // Builds, signs and starts the request; the identifier, or none when nothing could start.
    virtual std::optional<std::string> sendRequest(const std::string& method, const std::string& path,
                                                   const std::optional<std::string>& body,
                                                   TwitterRequestType requestType,
                                                   TwitterResponseKind responseType) = 0;
    // Keeps a started connection until its end.
    std::string track(std::shared_ptr<ZKTwitterHTTPURLConnection> connection);

    std::string APIDomain() const;
    const std::string clientName_ = "ZKTwitterEngine";
    const std::string clientVersion_ = "1.0";
    const std::string clientSourceToken_ = "zktwitterengine";
    std::shared_ptr<ZKTwitterEngineDelegate> delegate() const { return delegate_.lock(); }

private:
    // Ends the connection's life in the engine: drops it and tells the delegate it finished.
    void finish(const std::string& identifier);
    // Held while its event is handled: the handling may drop it from the table.
    std::shared_ptr<ZKTwitterHTTPURLConnection> running(const std::string& identifier) const;
    void deliver(TwitterResponseKind responseType, const kit::Array& records, const std::string& identifier);

    std::weak_ptr<ZKTwitterEngineDelegate> delegate_;
    std::optional<std::string> username_;
    std::map<std::string, std::shared_ptr<ZKTwitterHTTPURLConnection>> connections_;
};
