#pragma once
// A fresh sandbox with the API base address pointing at a loopback test server, and a screen
// stand-in that records what it hears from the request front.
#include <memory>
#include <string>
#include <vector>

#include "ServiceWire.h"
#include "TestServer.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Object.h"
#include "support/SandboxFixture.h"

namespace coretest {

class RecordingScreen : public kit::Object {
public:
    void didFinish(const kit::Notification& n);
    void didFail(const kit::Notification& n);
    void record(const std::string& what, const kit::Notification& n);

    std::vector<std::string> heard;
    std::vector<kit::ObjectRef> objects;
    std::vector<kit::Value> replies;  // what the analysis returned, per finish
};

class ServiceTest : public support::SandboxTest {
protected:
    void SetUp() override;

    // Sends `path` for `screen` and runs the loop until it heard an answer (or 5 s pass).
    void sendAndWait(const std::shared_ptr<RecordingScreen>& screen, const std::string& path, kit::Dict params = {});
    // Answers POST `path` with `body` under `status` and returns the analysis of one request to it.
    kit::Value analyze(const std::string& body, const std::string& path = "/reply", int status = 200);
    // The application's requests as the service reads them, in order; only those to `path` when given.
    std::vector<service::WireRequest> wireRequests(const std::string& path = {}) const;

    loopback::TestServer server;
};

}  // namespace coretest
