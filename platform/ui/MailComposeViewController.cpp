/*
 * Holds what the screen fills in before the composer is shown. loadView makes a MailComposeView
 * over the application frame that refers back to this controller only weakly. finish passes the
 * driver's outcome to the delegate, and describe flattens the fields for the screen dump. Whether
 * mail can be sent is one atomic flag shared by the process.
 */
#include "ui/MailComposeViewController.h"

#include <atomic>

#include "ui/MailComposeView.h"
#include "ui/Screen.h"

namespace kit {

namespace {

std::atomic<bool> mailAccountSet{true};

Array arrayOf(const std::vector<std::string>& texts) { return Array(texts.begin(), texts.end()); }

}  // namespace

bool MailComposeViewController::canSendMail() { return mailAccountSet; }

void MailComposeViewController::setCanSendMail(bool can) { mailAccountSet = can; }

void MailComposeViewController::loadView() {
    // The view holds the controller weakly, so it does not keep its controller alive.
    setView(std::make_shared<MailComposeView>(Screen::main().applicationFrame(), weakSelf<MailComposeViewController>()));
}

void MailComposeViewController::setMessageBody(std::string body, bool isHTML) {
    body_ = std::move(body);
    bodyIsHTML_ = isHTML;
}

void MailComposeViewController::addAttachmentData(Data data, std::string mimeType, std::string fileName) {
    attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

void MailComposeViewController::finish(MailComposeResult result, std::optional<Error> error) {
    // The strong reference keeps the composer alive through the delegate call, even if its
    // dismissal drops the last other owner.
    auto keep = weak_from_this().lock();  // the delegate usually dismisses the last owner
    // With no delegate, finish does nothing: unlike the picker, the composer does not dismiss
    // itself.
    if (auto d = mailComposeDelegate()) d->mailComposeControllerDidFinishWithResult(*this, result, error);
}

// Attachments are reported by file name only; their data, MIME type and the body's HTML flag are
// left out.
void MailComposeViewController::describe(Dict& out) const {
    out.set("subject", subject_);
    out.set("to", arrayOf(to_));
    out.set("cc", arrayOf(cc_));
    out.set("bcc", arrayOf(bcc_));
    out.set("body", body_);
    Array names;
    for (const auto& attachment : attachments_) names.emplace_back(attachment.fileName);
    out.set("attachments", std::move(names));
}

}  // namespace kit
