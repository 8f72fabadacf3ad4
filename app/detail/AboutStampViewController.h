#pragma once
// The stamp detail screen (see DetailViewController for what the detail screens share): the
// stamp's top row with its picture and name, its related stamps (paged over by ToSTSetPage), and
// "Use" as its main action.
//
// Use: a logged-in user, or a guest who confirms while downloads are left, chooses in the Use
// sheet (tag 2) to hand the picture to another application ("pict.png" in Documents, through the
// Open-in menu), to save it into the album "Tavelin スタンプ" (the camera roll before OS 6), or to
// attach it to a mail. The picture is fetched under the download overlay first, and a use that
// went through (the menu shown, the picture saved, the mail sent) is counted with "%@/st/download",
// as SavingDetailViewController does.
#include <cstdint>
#include <memory>
#include <string>

#include "core/UVStamp.h"
#include "detail/SavingDetailViewController.h"
#include "ui/DocumentInteractionController.h"
#include "ui/MailComposeViewController.h"

class AboutStampViewController final : public SavingDetailViewController,
                                       public kit::DocumentInteractionControllerDelegate,
                                       public kit::MailComposeViewControllerDelegate {
public:
    static constexpr int kGuestConfirmationAlertTag = 5;
    static constexpr int kUseSheetTag = 2;
    enum UseType { kOtherApplications = 0, kSaveToAlbum = 1, kAttachToMail = 2 };
    static constexpr const char* kAlbumName = "Tavelin スタンプ";
    static constexpr const char* kSharedFileName = "pict.png";

    AboutStampViewController();
    static std::shared_ptr<AboutStampViewController> create() { return std::make_shared<AboutStampViewController>(); }
    static const DetailKind& stampKind();
    static const SavingKind& stampSaving();

    std::int64_t stampID() const { return itemID(); }
    void setStampID(std::int64_t id) { setItemID(id); }
    const std::shared_ptr<UVStamp>& stamp() const { return stamp_; }
    int useType() const { return useType_; }
    const std::shared_ptr<kit::DocumentInteractionController>& docInteractionController() const {
        return docInteractionController_;
    }

    // The Use button: the Use sheet, behind the guest's confirmation, or the guest's refusal.
    void PushOK(kit::Button& sender) override;
    // A related stamp, by its place in the stamp's related list.
    void ToSTSetPage(kit::Button& sender) override;

    // The use (AboutStampViewControllerUse.cpp).
    void displayComposerSheet(const kit::Image& image);

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<UVContentRecord> record() const override { return stamp_; }
    std::int64_t recordID() const override { return stamp_ ? stamp_->st_id() : 0; }
    std::int64_t takeResult(const kit::Value& result) override;
    std::string descriptionText() const override;
    std::shared_ptr<kit::TableViewCell> topCell(kit::TableView& tableView) override;
    std::shared_ptr<kit::TableViewCell> relatedCell() override;
    double relatedRowHeight() const override { return 100; }
    void openEditForm() override;
    void shareToFacebook(const std::string& link) override;
    std::shared_ptr<kit::ViewController> makeCategoryList(std::shared_ptr<CategoryListQuery>& query) override;
    std::shared_ptr<kit::ViewController> makeTagList(std::shared_ptr<ContentSearchQuery>& query) override;
    void kindAlertClicked(kit::AlertView& alert, int buttonIndex) override;
    void kindSheetClicked(kit::ActionSheet& sheet, int buttonIndex) override;

    // The use.
    void showUseSheet();
    void pictureDidArrive(const kit::Image& image) override;
    bool savedToAlbum() const override { return useType_ == kSaveToAlbum; }
    void openInOtherApplication(const kit::Image& image);
    void attachToMail(const kit::Image& image);

    // kit::DocumentInteractionControllerDelegate
    std::shared_ptr<kit::ViewController> documentInteractionControllerViewControllerForPreview(
        kit::DocumentInteractionController& controller) override;
    void documentInteractionControllerDidEndPreview(kit::DocumentInteractionController& controller) override;
    // kit::MailComposeViewControllerDelegate
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& controller,
                                                  kit::MailComposeResult result,
                                                  const std::optional<kit::Error>& error) override;

    std::shared_ptr<UVStamp> stamp_;
    int useType_ = kOtherApplications;
    std::weak_ptr<kit::Button> useButton_;
    std::shared_ptr<kit::DocumentInteractionController> docInteractionController_;
};
