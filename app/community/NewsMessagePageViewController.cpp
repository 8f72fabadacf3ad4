/*
 * Shows one message as a bold title of up to two lines with the body below, under the ad strip.
 * When the view loads it requests "/message/detail" for message_id_ and fills both labels from the
 * reply's result.Message. It then fits the body's height to its text. A failed request shows a
 * connection-failed alert, and the page stops observing notifications when it disappears.
 */
#include "community/NewsMessagePageViewController.h"

#include <algorithm>

#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/Label.h"

void NewsMessagePageViewController::loadView() {
    NewsPageScreen::loadView();
    const auto root = view();
    const double width = root->bounds().width();
    // The title starts 10 below the ad strip and is 44 tall. The body starts 10 below it, at
    // kAdHeight + 64, and its height of bounds − kAdHeight − 74 leaves 10 at the foot.
    title_label_ = kit::Label::create(kit::Rect(10, kAdHeight + 10, width - 20, 44));
    title_label_->setFont(kit::Font::boldSystemFont(17));
    title_label_->setNumberOfLines(2);
    root->addSubview(title_label_);
    message_label_ =
        kit::Label::create(kit::Rect(10, kAdHeight + 64, width - 20, root->bounds().height() - kAdHeight - 74));
    message_label_->setFont(kit::Font::systemFont(15));
    message_label_->setNumberOfLines(0);
    root->addSubview(message_label_);
}

void NewsMessagePageViewController::viewDidLoad() {
    NewsPageScreen::viewDidLoad();
    setTitle(localized("Message"));
    getDatafromServer();
}

void NewsMessagePageViewController::viewWillDisappear(bool animated) {
    NewsPageScreen::viewWillDisappear(animated);
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void NewsMessagePageViewController::getDatafromServer() {
    UVConnection::instance().sendRequest<NewsMessagePageViewController>(
        AppSettings::shared().apiURL("/message/detail"), kit::Dict{{"target_message_id", std::to_string(message_id_)}},
        strongSelf<NewsMessagePageViewController>(), &NewsMessagePageViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &NewsMessagePageViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError");
}

void NewsMessagePageViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // The first callback takes a connection-error description. The second shows the service's
    // message in an "Error" alert; in either case reply is null and nothing is filled.
    const kit::Dict* reply = successfulReply(
        analyzed, [this](const std::string& description) { uVConnectionDidReceivesError(description); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    if (!reply) return;
    const kit::Value& message = (*reply)["result"]["Message"];
    // When Message is not a dictionary, the labels keep their previous text.
    if (!message.asDict()) return;
    title_label_->setText(message["title"].stringValue());
    message_label_->setText(message["description"].stringValue());
    layOutMessage();
}

// The text starts at the top of its area and is as tall as it is, up to the page's foot.
void NewsMessagePageViewController::layOutMessage() {
    const kit::Rect frame = message_label_->frame();
    // With a 500-high view and the body at y 114, area is 500 − 114 − 10 = 376. A text 200 tall
    // gets height 200, and one 600 tall is cut to 376. The max keeps area from going negative on a
    // view shorter than that.
    const double area = std::max(0.0, view()->bounds().height() - frame.y() - 10);
    const double text = message_label_->sizeThatFits({frame.width(), area}).height;
    message_label_->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), std::min(text, area)));
}

void NewsMessagePageViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // A transport failure has no description, so the alert gets an empty one.
    uVConnectionDidReceivesError("");
}

void NewsMessagePageViewController::uVConnectionDidReceivesError(const std::string& description) {
    showConnectionFailedAlert(description);
}
