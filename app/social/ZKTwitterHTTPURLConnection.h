#pragma once
// One running request of the Twitter REST engine: its identifier (a new UUID), its kinds, the body
// received so far, and the platform connection, which it hands its events to the engine through.
#include <memory>
#include <string>

#include "foundation/URLConnection.h"

class ZKTwitterEngine;

class ZKTwitterHTTPURLConnection final : public kit::URLConnectionDelegate {
public:
    // Starts loading at once; the engine must cancel() it before going away.
    static std::shared_ptr<ZKTwitterHTTPURLConnection> start(kit::URLRequest request, ZKTwitterEngine& engine,
                                                             int requestType, int responseType);

    const std::string& identifier() const { return identifier_; }
    const kit::Data& data() const { return data_; }
    int requestType() const { return requestType_; }
    int responseType() const { return responseType_; }
    void resetDataLength() { data_.clear(); }
    void appendData(const kit::Data& data) { data_.insert(data_.end(), data.begin(), data.end()); }
    void cancel();

    ZKTwitterHTTPURLConnection(ZKTwitterEngine& engine, int requestType, int responseType);

private:
    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override;
    void connectionDidReceiveData(kit::URLConnection&, kit::Data data) override;
    void connectionDidFinishLoading(kit::URLConnection&) override;
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) override;

    ZKTwitterEngine* engine_;  // the engine cancels its connections before it goes
    std::string identifier_;
    kit::Data data_;
    int requestType_;
    int responseType_;
    std::weak_ptr<kit::URLConnection> connection_;
};
