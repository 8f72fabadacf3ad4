#pragma once
// The help and legal page viewer: `pageID` 1 the manual, 11 one topic of the manual and 12 the
// questions page, those two at `manualIndex`. The login toolbar stays hidden on it.
// A stand-in until that screen is built: its title and the page it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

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

protected:
    bool hidesLoginToolbar() const override { return true; }

private:
    int pageID_ = 0;
    int manualIndex_ = 0;
};
