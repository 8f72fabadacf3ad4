#pragma once
// The icon detail screen (see DetailViewController for what the detail screens share): the icon's
// top row with its picture and name, its related wallpapers, and the shortcut set-up as its main
// action. Callers set the paging hand-off, then the icon, and push it.
#include <cstdint>
#include <memory>

#include "core/UVIcon.h"
#include "detail/DetailViewController.h"

class AboutIconVIewController final : public DetailViewController {
public:
    AboutIconVIewController();
    static std::shared_ptr<AboutIconVIewController> create() { return std::make_shared<AboutIconVIewController>(); }
    static const DetailKind& iconKind();

    std::int64_t iconID() const { return itemID(); }
    void setIconID(std::int64_t id) { setItemID(id); }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }

    // The main action: the shortcut set-up, for a logged-in user or a guest with allowance.
    void PushOK(kit::Button& sender) override;
    // A related wallpaper, by its place in the icon's related list.
    void ToWPSetPage(kit::Button& sender) override;

private:
    std::shared_ptr<UVContentRecord> record() const override { return icon_; }
    std::int64_t recordID() const override { return icon_ ? icon_->icon_id() : 0; }
    std::int64_t takeResult(const kit::Value& result) override;
    std::string descriptionText() const override;
    std::shared_ptr<kit::TableViewCell> topCell(kit::TableView& tableView) override;
    std::shared_ptr<kit::TableViewCell> relatedCell() override;
    double relatedRowHeight() const override { return 125; }
    void openEditForm() override;
    void shareToFacebook(const std::string& link) override;
    std::shared_ptr<kit::ViewController> makeCategoryList(std::shared_ptr<CategoryListQuery>& query) override;
    std::shared_ptr<kit::ViewController> makeTagList(std::shared_ptr<ContentSearchQuery>& query) override;

    std::shared_ptr<UVIcon> icon_;
};
