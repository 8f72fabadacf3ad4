#pragma once
// The logged-in user's own page, root of the Mypage tab; after a post a second one is pushed with
// where it came from, which the page keeps.
// A stand-in until that screen is built: its title, the values it is given and a bar button
// "Setting" that opens the settings.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class MyPageTopViewController final : public UVBaseViewController {
public:
    MyPageTopViewController() { setTitle(kit::Bundle::main().localizedString("Mypage")); }
    static std::shared_ptr<MyPageTopViewController> create() { return std::make_shared<MyPageTopViewController>(); }

    void setIsFromPostPage(bool fromPost) { isFromPostPage_ = fromPost; }
    bool isFromPostPage() const { return isFromPostPage_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    bool isOpen() const { return isOpen_; }
    void setPostedContentsCheck(int kind) { postedContentsCheck_ = kind; }
    int postedContentsCheck() const { return postedContentsCheck_; }

    void viewDidLoad() override;
    void pushSettingButton();

private:
    bool isFromPostPage_ = false;
    bool isOpen_ = false;
    int postedContentsCheck_ = 0;
};
