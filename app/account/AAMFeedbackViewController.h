#pragma once
// The inquiry mail: the user picks one of six topics, types a description and sees the device and
// application facts; "AAMFeedbackButtonMail" opens the mail composer with the subject
// "Tavelin: <topic>" and a body of the description and those facts with the signed-in user's id.
// A sent mail closes the form; a cancelled or saved one returns to it with its text and topic; a
// failed one, or a device without a mail account, shows "AAMFeedbackMailDidFinishWithError".
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UVBaseViewController.h"
#include "ui/MailComposeViewController.h"
#include "ui/TableView.h"
#include "ui/TextView.h"

namespace kit {
class BarButtonItem;
class TextField;
}  // namespace kit

class AAMFeedbackViewController final : public UVBaseViewController,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate,
                                        public kit::TextViewDelegate,
                                        public kit::MailComposeViewControllerDelegate {
public:
    static constexpr double kDescriptionHeight = 88;

    static std::shared_ptr<AAMFeedbackViewController> create() { return std::make_shared<AAMFeedbackViewController>(); }
    AAMFeedbackViewController();

    // The device's name for a hardware model identifier; an unknown one is shown as it is.
    static std::string _platformString(const std::string& machine);

    const std::vector<std::string>& topics() const { return topics_; }
    const std::vector<std::string>& topicsToSend() const { return topicsToSend_; }
    const std::string& descriptionText() const { return descriptionText_; }
    void setToRecipients(std::vector<std::string> to) { toRecipients_ = std::move(to); }
    void setCcRecipients(std::vector<std::string> cc) { ccRecipients_ = std::move(cc); }
    void setBccRecipients(std::vector<std::string> bcc) { bccRecipients_ = std::move(bcc); }
    int selectedTopicsIndex() const { return _selectedTopicsIndex; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::string tableViewTitleForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void cancelDidPress(kit::BarButtonItem& sender);
    void nextDidPress(kit::BarButtonItem& sender);
    void textViewDidChange(kit::TextView& textView) override;
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& controller,
                                                  kit::MailComposeResult result,
                                                  const std::optional<kit::Error>& error) override;
    void feedbackTopicsViewControllerDidSelectTopicAtIndex(int index) { _selectedTopicsIndex = index; }

    std::string _feedbackSubject() const;
    std::string _feedbackBody() const;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::TextView>& descriptionTextView() const { return _descriptionTextView; }
    const std::shared_ptr<kit::TextField>& descriptionPlaceHolder() const { return _descriptionPlaceHolder; }

private:
    void _updatePlaceholder();

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::TextView> _descriptionTextView;
    std::shared_ptr<kit::TextField> _descriptionPlaceHolder;
    int _selectedTopicsIndex = 0;
    bool _isFeedbackSent = false;
    std::string descriptionText_;
    std::vector<std::string> topics_;
    std::vector<std::string> topicsToSend_;
    std::vector<std::string> toRecipients_;
    std::vector<std::string> ccRecipients_;
    std::vector<std::string> bccRecipients_;
};
