#pragma once
// A broadcast composer shown over a screen of the launched application (its text "abc"), from
// which a test presents a picker in a navigation controller, as the composer does.
#include <memory>
#include <string>
#include <vector>

#include "AppScreenFixture.h"
#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/TCWBEngine.h"
#include "TencentWeiboFixture.h"
#include "driver/Element.h"
#include "driver/Waiting.h"
#include "social/TCWeiboManager.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TextView.h"

namespace tcweibotest {

using Rows = std::vector<std::vector<std::string>>;  // texts of a table's rows, section by section

class PickerTest : public servicetest::AppScreenTest {
protected:
    void SetUp() override {
        AppScreenTest::SetUp();
        weibo = std::make_unique<TencentWeiboServer>();
        host = std::make_shared<kit::ViewController>();
        show(host);
        TCWBBroadcastParameters parameters;
        parameters.content = "abc";
        composer = TCWBRebroadcastMsgViewController::create(
            TCWeiboManager::sharedManager().weiboEngine().strongSelf<TCWBEngine>(), std::move(parameters));
        host->presentViewController(kit::NavigationController::create(composer), false);
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        composer.reset();
        host.reset();
        weibo.reset();
        AppScreenTest::TearDown();
    }
    // Lets the transitions and downloads under way end.
    static bool settle() { return kit::driver::wait(1) && kit::driver::runUntilIdle(); }

    template <class Picker>
    void present(const std::shared_ptr<Picker>& picker) {
        ASSERT_TRUE(picker->setRebroadcatstMsgViewController(composer));
        composer->presentViewController(kit::NavigationController::create(picker), true);
        ASSERT_TRUE(settle());
    }
    bool pickerShown() const { return composer->presentedViewController() != nullptr; }
    std::string composed() const { return composer->textView()->text(); }

    // The first text shown in `view` or the views inside it, depth first.
    static std::string firstText(const std::shared_ptr<kit::View>& view) {
        for (const std::string& text : kit::driver::Element(view).texts())
            if (!text.empty()) return text;
        for (const auto& inner : view->subviews())
            if (auto text = firstText(inner); !text.empty()) return text;
        return {};
    }
    // The first text of every row, section by section.
    static Rows rowTexts(kit::TableView& table) {
        Rows sections(static_cast<std::size_t>(table.numberOfSections()));
        for (int section = 0; section < table.numberOfSections(); ++section) {
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
                table.scrollToRowAtIndexPath({section, row}, kit::TableViewScrollPosition::None, false);
                const auto cell = table.cellForRowAtIndexPath({section, row});
                sections[static_cast<std::size_t>(section)].push_back(cell ? firstText(cell) : "");
            }
        }
        return sections;
    }

    std::unique_ptr<TencentWeiboServer> weibo;
    std::shared_ptr<kit::ViewController> host;
    std::shared_ptr<TCWBRebroadcastMsgViewController> composer;
};

}  // namespace tcweibotest
