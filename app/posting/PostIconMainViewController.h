#pragma once
// The icon post form: a new post, or the edit of an existing icon.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/UVIcon.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class PostIconMainViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<PostIconMainViewController> create() { return std::make_shared<PostIconMainViewController>(); }

    int check_New_Post() const { return check_New_Post_; }
    void setCheck_New_Post(int isNew) {
        check_New_Post_ = isNew;
        if (isNew == 0) setTitle(kit::Bundle::main().localizedString("Edit the icon"));
    }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }

private:
    int check_New_Post_ = 1;
    std::shared_ptr<UVIcon> icon_;
};
