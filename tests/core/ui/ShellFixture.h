#pragma once
// The application launched for real in a fresh sandbox, against a loopback test server, with the
// platform reset before and after. By default the first-launch guide counts as read, so the tabs
// are what shows; a test that wants the guide clears guideRead before launching.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "core/AppDelegate.h"
#include "core/ui/AdLoadingScreen.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/DownloadOverlayHost.h"
#include "core/ui/ErrorAlertHost.h"
#include "ui/ViewController.h"

namespace coretest {

// A screen that hosts every overlay and records what reaches it.
class HostScreen : public kit::ViewController,
                   public ErrorAlertHost,
                   public DownloadOverlayHost,
                   public AttentionWebViewHost,
                   public AdLoadingScreen {
public:
    static std::shared_ptr<HostScreen> create(std::string title = "Host");

    void Push_ErrorAlertReloadButton(kit::Button&) override { heard.push_back("reload"); }
    void Push_ErrorAlertCloseButton(kit::Button&) override { heard.push_back("close"); }
    void pushWPDownLoadViewCloseButton(kit::Button&) override { heard.push_back("download close"); }
    void Push_AlertWebviewOKButton(kit::Object&) override { heard.push_back("rules ok"); }
    void Push_AlertWebviewCloseButton(kit::Object&) override { heard.push_back("rules close"); }
    void stopLoadAdView() override { heard.push_back("stop ads"); }
    void restartLoadAdView() override { heard.push_back("restart ads"); }

    // Sends a request to `address`; a failure shows the communication error panel.
    void send(const std::string& address);
    void didFinish(const kit::Notification&) { heard.push_back("finish"); }
    void didFail(const kit::Notification&);

    std::vector<std::string> heard;
};

class ShellTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches a new delegate and runs the loop until idle.
    std::shared_ptr<AppDelegate> launch(const kit::Dict& launchOptions = {});
    // As a new process on the same sandbox: the application and the defaults' memory start over.
    std::shared_ptr<AppDelegate> relaunch();

    bool guideRead = true;
    // Whether the service's page replies say the session token is valid (read when a reply is made).
    std::atomic<bool> tokenValid = false;
};

}  // namespace coretest
