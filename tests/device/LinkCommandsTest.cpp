// The commands that hand links between the application and the outside: `open` (another
// application opens a link) and `browser` (the browser visits the page the application sent it to).
// Schemes compare in any case, as the application's own opening does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "DriverFixture.h"
#include "TestServer.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "ui/Application.h"

namespace device {
namespace {

// Hears the links the application is asked to open, and takes each.
class LinkListener final : public kit::ApplicationDelegate {
public:
    bool applicationOpenURL(kit::Application&, const kit::URL& url, const std::string&, const kit::Value&) override {
        heard.push_back(url.absoluteString());
        return true;
    }
    std::vector<std::string> heard;
};

class LinkCommandsTest : public support::DriverTest {
protected:
    void TearDown() override {
        kit::URLConnection::setCAFile("");
        DriverTest::TearDown();
    }
};

// The application routes a link of its own scheme itself and answers NO: the command stands,
// however the scheme is written.
TEST_F(LinkCommandsTest, OpenTakesTheApplicationsOwnSchemeInAnyCase) {
    kit::Application::shared().setURLSchemes({"tavelin"});
    const std::vector<std::pair<std::string, std::string>> cases{
        {"open tavelin://x/icon_detail?id=5", ""},
        {"open Tavelin://x/icon_detail?id=5", ""},
        {"open TAVELIN:starting", ""},
        {"open tavelinx://x", "the application did not open tavelinx://x"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(runCommand(line).result.error, error) << line;
}

// A web address in any case is a page the browser visits: it follows the redirect and hands the
// link it ends on to the application, not the address it was given.
TEST_F(LinkCommandsTest, TheBrowserVisitsAWebAddressWrittenInAnyCase) {
    for (const auto transport : {loopback::TestServer::Transport::Plain, loopback::TestServer::Transport::TLS}) {
        loopback::TestServer server(transport);
        if (transport == loopback::TestServer::Transport::TLS) kit::URLConnection::setCAFile(server.certificateFile());
        server.on("GET", "/go", [](const loopback::RecordedRequest&) {
            return loopback::Reply{302, "", "text/plain", {{"Location", "fb123://authorize?code=1"}}};
        });
        const std::string base = server.baseURL();  // "http://..." or "https://..."
        const std::string shouted = (transport == loopback::TestServer::Transport::TLS ? "HTTPS" : "HTTP") +
                                    base.substr(base.find(':'));
        SCOPED_TRACE(shouted);
        auto listener = std::make_shared<LinkListener>();
        auto& app = kit::Application::shared();
        app.launch(listener);
        ASSERT_TRUE(app.openURL(*kit::URL::parse(shouted + "/go")));

        EXPECT_EQ(runCommand("browser").result.error, "");
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(listener->heard, std::vector<std::string>{"fb123://authorize?code=1"});
    }
}

}  // namespace
}  // namespace device
