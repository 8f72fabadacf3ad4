#pragma once
// One running request of the Twitter REST engine: its identifier (a new UUID), its kinds, the body
// received so far, and the platform connection, which it hands its events to the engine through.
#include <memory>
#include <string>

#include "foundation/URLConnection.h"
#include "social/ZKTwitterEngine.h"

class ZKTwitterHTTPURLConnection final : public kit::URLConnectionDelegate {
public:
    // Starts loading at once; its events go to the engine while the engine lives.
    static std::shared_ptr<ZKTwitterHTTPURLConnection> start(kit::URLRequest request,
                                                             std::weak_ptr<ZKTwitterEngine> engine,
                                                             TwitterRequestType requestType,
                                                             TwitterResponseKind responseType);

    const std::string& identifier() const { return identifier_; }
    const kit::Data& data() const { return data_; }
    TwitterRequestType requestType() const { return requestType_; }
    TwitterResponseKind responseType() const { return responseType_; }
    void resetDataLength() { data_.clear(); }
    void appendData(const kit::Data& data) { data_.insert(data_.end(), data.begin(), data.end()); }
    void cancel();

    ZKTwitterHTTPURLConnection(std::weak_ptr<ZKTwitterEngine> engine, TwitterRequestType requestType,
                               TwitterResponseKind responseType);

private:
    void connectionDidReceiveResponse(kit::URLConnection&, const kit::URLResponse& response) override;
    void connectionDidReceiveData(kit::URLConnection&, kit::Data data) override;
    void connectionDidFinishLoading(kit::URLConnection&) override;
    void connectionDidFailWithError(kit::URLConnection&, const kit::Error& error) override;

    std::weak_ptr<ZKTwitterEngine> engine_;
    std::string identifier_;
    kit::Data data_;
    TwitterRequestType requestType_;
    TwitterResponseKind responseType_;
    std::weak_ptr<kit::URLConnection> connection_;
};
