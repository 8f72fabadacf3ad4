#pragma once
// The mail composer: a controller presented modally, filled by the screen (recipients, subject,
// body, attachments) before it is shown. Whether mail can be sent is a device fact (canSendMail,
// settable). The person's outcome is given by the driver with finish(result); the delegate (weak)
// then hears mailComposeControllerDidFinishWithResult and dismisses the composer. Nothing is sent.
// Its view draws the composer: a bar with Cancel, the subject (else "New Message") and Send, then
// the To, Cc/Bcc and Subject lines and the body.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "ui/ViewController.h"

namespace kit {

class MailComposeViewController;

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

struct MailAttachment {
    Data data;
    std::string mimeType;
    std::string fileName;
};

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResult(MailComposeViewController& /*controller*/,
                                                          MailComposeResult /*result*/,
                                                          const std::optional<Error>& /*error*/) {}
};

class MailComposeViewController : public ViewController {
public:
    static std::shared_ptr<MailComposeViewController> create() {
        return std::make_shared<MailComposeViewController>();
    }

    static bool canSendMail();
    static void setCanSendMail(bool can);

    const std::string& subject() const { return subject_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    const std::vector<std::string>& toRecipients() const { return to_; }
    void setToRecipients(std::vector<std::string> to) { to_ = std::move(to); }
    const std::vector<std::string>& ccRecipients() const { return cc_; }
    void setCcRecipients(std::vector<std::string> cc) { cc_ = std::move(cc); }
    const std::vector<std::string>& bccRecipients() const { return bcc_; }
    void setBccRecipients(std::vector<std::string> bcc) { bcc_ = std::move(bcc); }
    const std::string& messageBody() const { return body_; }
    bool isBodyHTML() const { return bodyIsHTML_; }
    void setMessageBody(std::string body, bool isHTML);
    const std::vector<MailAttachment>& attachments() const { return attachments_; }
    void addAttachmentData(Data data, std::string mimeType, std::string fileName);

    std::shared_ptr<MailComposeViewControllerDelegate> mailComposeDelegate() const { return delegate_.lock(); }
    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void loadView() override;

    // The driver's outcome.
    void finish(MailComposeResult result, std::optional<Error> error = std::nullopt);

    // "subject", "to", "cc", "bcc", "body", "attachments" (file names), for the screen dump.
    void describe(Dict& out) const;

private:
    std::string subject_;
    std::vector<std::string> to_;
    std::vector<std::string> cc_;
    std::vector<std::string> bcc_;
    std::string body_;
    bool bodyIsHTML_ = false;
    std::vector<MailAttachment> attachments_;
    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
};

}  // namespace kit
