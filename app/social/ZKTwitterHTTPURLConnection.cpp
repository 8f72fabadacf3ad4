#include "social/ZKTwitterHTTPURLConnection.h"

#include "core/UUIDText.h"
#include "social/ZKTwitterEngine.h"

ZKTwitterHTTPURLConnection::ZKTwitterHTTPURLConnection(ZKTwitterEngine& engine, int requestType, int responseType)
    : engine_(&engine), identifier_(newUUIDText()), requestType_(requestType), responseType_(responseType) {}

std::shared_ptr<ZKTwitterHTTPURLConnection> ZKTwitterHTTPURLConnection::start(kit::URLRequest request,
                                                                              ZKTwitterEngine& engine, int requestType,
                                                                              int responseType) {
    auto connection = std::make_shared<ZKTwitterHTTPURLConnection>(engine, requestType, responseType);
    if (connection->identifier_.empty()) return nullptr;
    connection->connection_ = kit::URLConnection::start(std::move(request), connection);
    return connection;
}

void ZKTwitterHTTPURLConnection::cancel() {
    if (auto connection = connection_.lock()) connection->cancel();
}

void ZKTwitterHTTPURLConnection::connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) {
    engine_->connectionDidReceiveResponse(*this, response);
}

void ZKTwitterHTTPURLConnection::connectionDidReceiveData(kit::URLConnection&, kit::Data data) { appendData(data); }

void ZKTwitterHTTPURLConnection::connectionDidFinishLoading(kit::URLConnection&) {
    engine_->connectionDidFinishLoading(*this);
}

void ZKTwitterHTTPURLConnection::connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) {
    engine_->connectionDidFail(*this, error);
}
