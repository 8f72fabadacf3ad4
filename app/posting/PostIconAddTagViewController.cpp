#include "posting/PostIconAddTagViewController.h"

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "posting/PostFormViewController.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TextUnits.h"

namespace {

void alert(const std::string& title, const std::string& message, const std::string& button) {
    kit::AlertView::create(title, message, {}, button)->show();
}

std::shared_ptr<UVTag> tagFrom(const kit::Value& entry) {
    auto tag = std::make_shared<UVTag>();
    tag->setTag_id(entry["id"].intValue());
    tag->setName(entry["name"].isNull() ? UVText() : UVText(entry["name"].stringValue()));
    return tag;
}

}  // namespace

void PostIconAddTagViewController::loadView() {
    UVBaseViewController::loadView();
    const double width = view()->bounds().width();
    tag_label_ = kit::Label::create(kit::Rect(10, 10, width - 20, 21));
    tag_label_->setBackgroundColor(kit::Color::clear());
    view()->addSubview(tag_label_);
    TagTextField_ = kit::TextView::create(kit::Rect(10, 36, width - 20, 60));
    TagTextField_->setAccessibilityLabel(localized("Tag name"));
    view()->addSubview(TagTextField_);
}

void PostIconAddTagViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    TagTextField_->becomeFirstResponder();
    TagTextField_->setReturnKeyType(kit::ReturnKeyType::Done);
    TagTextField_->setDelegate(weakSelf<PostIconAddTagViewController>());
    setTitle(localized("New tag"));
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Done"), kit::BarButtonItemStyle::Plain, strongSelf<PostIconAddTagViewController>(),
        &PostIconAddTagViewController::pushPostButton));
    tag_label_->setText(localized("Tag (within 30 characters)"));
}

void PostIconAddTagViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void PostIconAddTagViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

bool PostIconAddTagViewController::textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                                   const std::string& replacement) {
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return PostFormModel::acceptsEdit(view.text(), range, replacement, kLongestTagName);
}

void PostIconAddTagViewController::pushPostButton(kit::BarButtonItem& /*sender*/) {
    TagName_ = TagTextField_->text();
    if (TagName_.empty()) {
        alert(localized("Confirmation"), localized("Required items need to be entered."), localized("Yes"));
        return;
    }
    UVConnection::instance().sendRequest<PostIconAddTagViewController>(
        AppSettings::shared().apiURL("/tag/add"), kit::Dict{{"name", TagName_}},
        strongSelf<PostIconAddTagViewController>(), &PostIconAddTagViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &PostIconAddTagViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError");
}

const kit::Dict* PostIconAddTagViewController::readReply(const kit::Notification& n, kit::Value& analyzed) {
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (const kit::Error* error = analyzed.asError()) uVConnectionDidReceivesError(error->description);
    return analyzed.asDict();
}

void PostIconAddTagViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = readReply(n, analyzed);
    if (!reply) return;
    if ((*reply)["status"].intValue() == 1) {
        handOver(tagFrom((*reply)["result"]));
        return;
    }
    // Taken as a name that exists: its tag is looked up instead.
    refusal_ = replyMessageText(*reply);
    TagName_ = TagTextField_->text();
    UVConnection::instance().sendRequest<PostIconAddTagViewController>(
        AppSettings::shared().apiURL("/tag/search"), kit::Dict{{"keyword", TagName_}, {"page", "1"}},
        strongSelf<PostIconAddTagViewController>(), &PostIconAddTagViewController::SearchDidReceivesData,
        "SearchDidReceivesData", &PostIconAddTagViewController::uVConnectionDidFailReceive, "SearchDidReceivesError");
}

void PostIconAddTagViewController::SearchDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = readReply(n, analyzed);
    if (!reply) return;
    if ((*reply)["status"].intValue() != 1) {
        alert(localized("Error"), localized(replyMessageText(*reply)), "OK");
        return;
    }
    if (const kit::Array* tags = (*reply)["result"]["tags"].asArray())
        for (const kit::Value& entry : *tags)
            if (entry["name"].isString() && entry["name"].stringValue() == TagName_) {
                handOver(tagFrom(entry));
                return;
            }
    alert(localized("Error"), localized(refusal_), "OK");
}

void PostIconAddTagViewController::handOver(std::shared_ptr<UVTag> tag) {
    if (auto delegate = delegate_.lock()) delegate->postIconTagSelected(tag);
    const auto navigation = navigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers())
        if (std::dynamic_pointer_cast<PostFormViewController>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
}

void PostIconAddTagViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // A failed request carries no error of its own, so the message is empty.
    uVConnectionDidReceivesError("");
}

void PostIconAddTagViewController::uVConnectionDidReceivesError(const std::string& description) {
    alert(localized("Connection failed."), description, "OK");
}
