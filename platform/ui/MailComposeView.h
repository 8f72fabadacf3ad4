#pragma once
// The mail composer's own view: it shows the composer it belongs to (MailComposeViewController) as
// the phone draws it, and holds no subviews of its own.
#include <memory>

#include "ui/View.h"

namespace kit {

class MailComposeViewController;

class MailComposeView final : public View {
public:
    MailComposeView(Rect frame, std::weak_ptr<const MailComposeViewController> composer)
        : View(frame), composer_(std::move(composer)) {}

    std::shared_ptr<const MailComposeViewController> composer() const { return composer_.lock(); }

private:
    std::weak_ptr<const MailComposeViewController> composer_;
};

}  // namespace kit
