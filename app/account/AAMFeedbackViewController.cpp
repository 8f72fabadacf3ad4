/*
 * Runs the feedback form: a grouped table with the topic row and the description editor in section
 * 0, four device and app facts in section 1, and Cancel and mail buttons. The topic row pushes the
 * topic list, which writes the chosen index back here. Typing grows the text view and its row. The
 * mail button builds the subject and body from the same index and text, then presents the
 * composer. The composer's result sets _isFeedbackSent, and viewDidAppear closes the form once the
 * composer has gone and that flag is set.
 */
#include "account/AAMFeedbackViewController.h"

#include <map>

#include "account/AAMFeedbackTopicsViewController.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

namespace {

// Used in the table's App Name row as well as in the mail subject and body.
constexpr const char* kAppName = "Tavelin";
constexpr double kRowHeight = 44;

// Read from the main bundle's CFBundleVersion entry each time a row or the body needs it.
std::string appVersion() { return kit::Bundle::main().infoValue("CFBundleVersion").stringValue(); }

void showMailError() {
    kit::AlertView::create("", localized("AAMFeedbackMailDidFinishWithError"), {}, "OK")->show();
}

}  // namespace

// topicsToSend_ starts as a copy of topics_, so one selected index serves both: the rows show
// topics_ and the subject uses topicsToSend_.
AAMFeedbackViewController::AAMFeedbackViewController()
    : topics_{"AAMFeedbackTopicsQuestion", "AAMFeedbackTopicsRequest", "AAMFeedbackTopicsBugReport",
              "AAMFeedbackTopicsMedia",    "AAMFeedbackTopicsBusiness", "AAMFeedbackTopicsOther"},
      topicsToSend_(topics_) {}

std::string AAMFeedbackViewController::_platformString(const std::string& machine) {
    static const std::map<std::string, std::string, std::less<>> kNames{
        {"iPhone1,1", "iPhone 1G"},      {"iPhone1,2", "iPhone 3G"},       {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},       {"iPhone4,1", "iPhone 4S"},       {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5"},       {"iPhone5,3", "iPhone 5"},        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"},    {"iPod3,1", "iPod Touch 3G"},     {"iPod4,1", "iPod Touch 4G"},
        {"iPad1,1", "iPad"},             {"iPad2,1", "iPad 2 (WiFi)"},     {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"},    {"iPad3,1", "iPad 3 (WiFi)"},     {"iPad3,2", "iPad 3 (GSM)"},
        {"iPad3,3", "iPad 3 (CDMA)"},    {"iPad4,1", "iPad 4 (WiFi)"},     {"iPad4,2", "iPad 4 (GSM)"},
        {"iPad4,3", "iPad 4 (CDMA)"},    {"i386", "iPhone Simulator"},     {"x86_64", "iPhone Simulator"},
    };
    const auto name = kNames.find(machine);
    // Unlisted identifiers, such as "iPhone6,1", come back unchanged.
    return name == kNames.end() ? machine : name->second;
}

void AAMFeedbackViewController::loadView() {
    UVBaseViewController::loadView();
    tableView_ = kit::TableView::create(view()->bounds(), kit::TableViewStyle::Grouped);
    tableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    tableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    view()->addSubview(tableView_);
    setTitle(localized("AAMFeedbackTitle"));
    const auto self = strongSelf<AAMFeedbackViewController>();
    navigationItem().setLeftBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::Cancel, self, &AAMFeedbackViewController::cancelDidPress));
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("AAMFeedbackButtonMail"), kit::BarButtonItemStyle::Done, self, &AAMFeedbackViewController::nextDidPress));
}

void AAMFeedbackViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    // The placeholder is synced before reloading, so a return from the topic list shows the new
    // topic and the current placeholder state.
    _updatePlaceholder();
    tableView_->reloadData();
}

void AAMFeedbackViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    // Reached after the composer is dismissed; a sent mail closes the form too, while other
    // results leave it open.
    if (_isFeedbackSent) dismissViewController(true);
}

int AAMFeedbackViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) { return 2; }

int AAMFeedbackViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    // Section 0 holds the topic and the description; section 1 holds the device, iOS, app name and
    // app version.
    return section == 0 ? 2 : 4;
}

std::string AAMFeedbackViewController::tableViewTitleForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    return localized(section == 0 ? "AAMFeedbackTableHeaderTopics" : "AAMFeedbackTableHeaderBasicInfo");
}

std::shared_ptr<kit::TableViewCell> AAMFeedbackViewController::tableViewCellForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                                            kit::IndexPath indexPath) {
    const auto valueRow = [](const std::string& label, const std::string& value) {
        auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Value1, "");
        cell->textLabel()->setText(label);
        cell->detailTextLabel()->setText(value);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    };
    if (indexPath.section == 0 && indexPath.row == 0) {
        // topics_.at throws if the selected index is outside the six topics.
        auto cell = valueRow(localized("AAMFeedbackTopicsTitle"), localized(topics_.at(_selectedTopicsIndex)));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Blue);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    if (indexPath.section == 0) {
        auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "");
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        // Each rebuild creates a fresh text view but keeps the previous view's height, so a grown
        // editor stays grown after reloadData. The text comes from descriptionText_, not from the
        // old view.
        const double height = _descriptionTextView ? _descriptionTextView->frame().height() : kDescriptionHeight;
        _descriptionTextView = kit::TextView::create(kit::Rect(10, 0, 300, height));
        _descriptionTextView->setBackgroundColor(kit::Color::clear());
        _descriptionTextView->setFont(kit::Font::systemFont(16));
        _descriptionTextView->setScrollEnabled(false);
        _descriptionTextView->setDelegate(weakSelf<kit::TextViewDelegate>());
        _descriptionTextView->setText(descriptionText_);
        cell->contentView()->addSubview(_descriptionTextView);
        // A text field that takes no touches sits over the editor only to show its placeholder,
        // and is hidden once descriptionText_ is non-empty.
        _descriptionPlaceHolder = kit::TextField::create(kit::Rect(16, 8, 300, 20));
        _descriptionPlaceHolder->setFont(kit::Font::systemFont(16));
        _descriptionPlaceHolder->setPlaceholder(localized("AAMFeedbackDescriptionPlaceholder"));
        _descriptionPlaceHolder->setUserInteractionEnabled(false);
        cell->contentView()->addSubview(_descriptionPlaceHolder);
        _updatePlaceholder();
        return cell;
    }
    const kit::Device& device = kit::Device::current();
    switch (indexPath.row) {
        case 0: return valueRow("Device", _platformString(device.machine));
        case 1: return valueRow("iOS", device.systemVersion);
        case 2: return valueRow("App Name", kAppName);
        // Any row past 2 gets the App Version row; the section has four rows.
        default: return valueRow("App Version", appVersion());
    }
}

double AAMFeedbackViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                   kit::IndexPath indexPath) {
    if (indexPath.section != 0 || indexPath.row != 1) return kRowHeight;
    if (!_descriptionTextView) return kDescriptionHeight;
    // Only the description row grows: its height follows the text view's content height but never
    // drops below kDescriptionHeight, so a content height of 60 gives 88 and 130 gives 130.
    return std::max(kDescriptionHeight, _descriptionTextView->contentSize().height);
}

void AAMFeedbackViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    if (indexPath.section != 0 || indexPath.row != 0) return;
    // The keyboard is closed before the topic list is pushed.
    if (_descriptionTextView) _descriptionTextView->resignFirstResponder();
    auto topics = AAMFeedbackTopicsViewController::create();
    topics->setDelegate(weakSelf<AAMFeedbackViewController>());
    // The list opens with the current topic checked and reports taps back through
    // feedbackTopicsViewControllerDidSelectTopicAtIndex.
    topics->setSelectedIndex(_selectedTopicsIndex);
    if (auto navigation = navigationController()) navigation->pushViewController(topics, true);
}

void AAMFeedbackViewController::textViewDidChange(kit::TextView& textView) {
    kit::Rect frame = textView.frame();
    // Scrolling is off in the text view, so its frame is stretched to its content height by hand.
    frame.size.height = textView.contentSize().height;
    textView.setFrame(frame);
    descriptionText_ = textView.text();
    _updatePlaceholder();
    // An empty begin/end update pair makes the table ask for heights again, so the description row
    // follows the editor without a reload that would rebuild the text view.
    tableView_->beginUpdates();
    tableView_->endUpdates();
}

void AAMFeedbackViewController::_updatePlaceholder() {
    if (_descriptionPlaceHolder) _descriptionPlaceHolder->setHidden(!descriptionText_.empty());
}

std::string AAMFeedbackViewController::_feedbackSubject() const {
    // For example, the first topic gives "Tavelin: " followed by the localized text of
    // "AAMFeedbackTopicsQuestion".
    return std::string(kAppName) + ": " + localized(topicsToSend_.at(_selectedTopicsIndex));
}

std::string AAMFeedbackViewController::_feedbackBody() const {
    const kit::Device& device = kit::Device::current();
    // The body is the typed description, then labeled blocks for device, iOS, app name and
    // version, and the signed-in user's id from UVConnection.
    return descriptionText_ + "\n\n\nDevice:\n" + _platformString(device.machine) + "\n\niOS:\n" + device.systemVersion +
           "\n\nApp:\n" + kAppName + " " + appVersion() + "\n\nUserID:\n" +
           std::to_string(UVConnection::instance().getUserID());
}

void AAMFeedbackViewController::cancelDidPress(kit::BarButtonItem& /*sender*/) { dismissViewController(true); }

void AAMFeedbackViewController::nextDidPress(kit::BarButtonItem& /*sender*/) {
    if (_descriptionTextView) _descriptionTextView->resignFirstResponder();
    // A device without a mail account gets the error alert and no composer.
    if (!kit::MailComposeViewController::canSendMail()) {
        showMailError();
        return;
    }
    auto composer = kit::MailComposeViewController::create();
    composer->setMailComposeDelegate(weakSelf<kit::MailComposeViewControllerDelegate>());
    composer->setToRecipients(toRecipients_);
    composer->setCcRecipients(ccRecipients_);
    composer->setBccRecipients(bccRecipients_);
    composer->setSubject(_feedbackSubject());
    composer->setMessageBody(_feedbackBody(), false);
    presentViewController(composer, true);
}

void AAMFeedbackViewController::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& controller,
                                                                         kit::MailComposeResult result,
                                                                         const std::optional<kit::Error>& /*error*/) {
    // Only Failed shows the alert and only Sent marks the form for closing; Cancelled and Saved
    // just return to the form with its text and topic kept.
    if (result == kit::MailComposeResult::Failed) showMailError();
    if (result == kit::MailComposeResult::Sent) _isFeedbackSent = true;
    // The composer is dismissed in every case, and viewDidAppear then acts on _isFeedbackSent.
    controller.dismissViewController(true);
}
