#pragma once
// The stamp post form: a new post, or the edit of an existing stamp.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/UVStamp.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class PostStampMainViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<PostStampMainViewController> create() { return std::make_shared<PostStampMainViewController>(); }

    int check_New_Post() const { return check_New_Post_; }
    void setCheck_New_Post(int isNew) {
        check_New_Post_ = isNew;
        if (isNew == 0) setTitle(kit::Bundle::main().localizedString("Edit the Stamp"));
    }
    const std::shared_ptr<UVStamp>& stamp() const { return stamp_; }
    void setStamp(std::shared_ptr<UVStamp> stamp) { stamp_ = std::move(stamp); }

private:
    int check_New_Post_ = 1;
    std::shared_ptr<UVStamp> stamp_;
};
