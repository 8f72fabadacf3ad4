#pragma once
// The comment list of one item, read or with its input box open.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class IconCommentListViewController final : public UVBaseViewController {
public:
    IconCommentListViewController() { setTitle(kit::Bundle::main().localizedString("Comment")); }
    static std::shared_ptr<IconCommentListViewController> create() {
        return std::make_shared<IconCommentListViewController>();
    }

    bool checkFrom() const { return checkFrom_; }
    void setCheckFrom(bool openInput) { checkFrom_ = openInput; }
    int contentsCheck() const { return contentsCheck_; }
    void setContentsCheck(int kind) { contentsCheck_ = kind; }
    int iconID() const { return iconID_; }
    void setIconID(int id) { iconID_ = id; }
    int wallpaperID() const { return wallpaperID_; }
    void setWallpaperID(int id) { wallpaperID_ = id; }
    int stampID() const { return stampID_; }
    void setStampID(int id) { stampID_ = id; }

private:
    bool checkFrom_ = false;
    int contentsCheck_ = 0;
    int iconID_ = 0;
    int wallpaperID_ = 0;
    int stampID_ = 0;
};
