#pragma once
// A list of users; for the users who liked an item, type "like" with the item's id and kind.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class IconLikeListViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<IconLikeListViewController> create() { return std::make_shared<IconLikeListViewController>(); }

    const std::string& type() const { return type_; }
    void setType(std::string type) {
        if (type == "like") setTitle(kit::Bundle::main().localizedString("Likes"));
        type_ = std::move(type);
    }
    int ID() const { return id_; }
    void setID(int id) { id_ = id; }
    int contentsMode() const { return contentsMode_; }
    void setContentsMode(int kind) { contentsMode_ = kind; }

private:
    std::string type_;
    int id_ = 0;
    int contentsMode_ = 0;
};
