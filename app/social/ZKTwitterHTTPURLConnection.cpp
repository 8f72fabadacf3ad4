/*
 * Wraps one platform load for the Twitter engine. start creates the wrapper with a fresh
 * identifier, caps the reply size by kind and starts the load with the wrapper as its delegate.
 * Body chunks are collected here, while response, end and failure events are passed on only while
 * the engine still lives.
 */
#include "social/ZKTwitterHTTPURLConnection.h"

#include "core/AppSettings.h"
#include "core/UUIDText.h"
#include "ui/PictureBounds.h"

ZKTwitterHTTPURLConnection::ZKTwitterHTTPURLConnection(std::weak_ptr<ZKTwitterEngine> engine,
                                                       TwitterRequestType requestType,
                                                       TwitterResponseKind responseType)
    : engine_(std::move(engine)), identifier_(newUUIDText()), requestType_(requestType), responseType_(responseType) {}

std::shared_ptr<ZKTwitterHTTPURLConnection> ZKTwitterHTTPURLConnection::start(kit::URLRequest request,
                                                                              std::weak_ptr<ZKTwitterEngine> engine,
                                                                              TwitterRequestType requestType,
                                                                              TwitterResponseKind responseType) {
    auto connection = std::make_shared<ZKTwitterHTTPURLConnection>(std::move(engine), requestType, responseType);
    // The engine could not track an empty identifier, so nothing is started.
    if (connection->identifier_.empty()) return nullptr;
    // An image reply may be as large as the picture limit; every other reply is capped at the
    // settings' largest reply size.
    request.maximumBodyLength = responseType == TwitterResponseKind::Image ? kit::kLargestPictureBytes
                                                                           : AppSettings::shared().largestReplyBytes();
    // Held weakly, so cancel does nothing once the platform connection is gone.
    connection->connection_ = kit::URLConnection::start(std::move(request), connection);
    return connection;
}

void ZKTwitterHTTPURLConnection::cancel() {
    if (auto connection = connection_.lock()) connection->cancel();
}

void ZKTwitterHTTPURLConnection::connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) {
    if (const auto engine = engine_.lock()) engine->connectionDidReceiveResponse(*this, response);
}

// Collected even when the engine is gone; the engine reads the data when loading ends.
void ZKTwitterHTTPURLConnection::connectionDidReceiveData(kit::URLConnection&, kit::Data data) { appendData(data); }

void ZKTwitterHTTPURLConnection::connectionDidFinishLoading(kit::URLConnection&) {
    if (const auto engine = engine_.lock()) engine->connectionDidFinishLoading(*this);
}

void ZKTwitterHTTPURLConnection::connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) {
    if (const auto engine = engine_.lock()) engine->connectionDidFail(*this, error);
}
