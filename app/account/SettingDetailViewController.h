#pragma once
// The help and legal page viewer: `pageID` 1 the manual, 11 one topic of the manual and 12 the
// questions page, those two at `manualIndex`. The login toolbar stays hidden on it.
// With `isShowModalView` (presented inside a navigation controller of its own) a right bar button
// "Close" dismisses it.
// A stand-in until that screen is built: its title, the page it is given and its Close button.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"

class SettingDetailViewController final : public UVBaseViewController {
public:
    SettingDetailViewController() { setTitle(kit::Bundle::main().localizedString("Help")); }
    static std::shared_ptr<SettingDetailViewController> create() {
        return std::make_shared<SettingDetailViewController>();
    }

    int pageID() const { return pageID_; }
    void setPageID(int id) { pageID_ = id; }
    int manualIndex() const { return manualIndex_; }
    void setManualIndex(int index) { manualIndex_ = index; }
    bool isShowModalView() const { return isShowModalView_; }
    void setIsShowModalView(bool show) { isShowModalView_ = show; }

    void viewDidLoad() override {
        UVBaseViewController::viewDidLoad();
        if (!isShowModalView_) return;
        navigationItem().setRightBarButtonItem(
            kit::BarButtonItem::create(kit::Bundle::main().localizedString("Close"), kit::BarButtonItemStyle::Plain,
                                       strongSelf<SettingDetailViewController>(),
                                       &SettingDetailViewController::pushCloseButton));
    }
    void pushCloseButton(kit::BarButtonItem& /*sender*/) { dismissViewController(true); }

protected:
    bool hidesLoginToolbar() const override { return true; }

private:
    int pageID_ = 0;
    int manualIndex_ = 0;
    bool isShowModalView_ = false;
};
