// The mail composer's screen: its bar, the address and subject lines, the body.
#include <string>
#include <vector>

#include "ui/BarButtonItem.h"
#include "ui/Canvas.h"
#include "ui/MailComposeView.h"
#include "ui/MailComposeViewController.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/TextMetrics.h"
#include "ui/ViewPainters.h"

namespace kit {
namespace {

// The bar and each header line are 44 points high.
constexpr double kBarHeight = 44;
constexpr double kLineHeight = 44;
const Color kLabelGrey = Color::white(0.55, 1);
const Color kRule = Color::white(0.85, 1);

// Puts ", " between names; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "" : ", ") + text;
    return out;
}

}  // namespace

// Paints white first, so a view whose composer is gone shows only a white box.
void paintMailComposeView(Canvas& canvas, const MailComposeView& view) {
    const Rect box = ownRect(view);
    canvas.fill(box, Color::white());
    const auto composer = view.composer();
    if (!composer) return;

    // The bar is drawn as a navigation bar shows its item; it is no view of the screen's.
    const auto bar = NavigationBar::create(Rect(0, 0, box.width(), kBarHeight));
    // The title is the subject, or "New Message" while the subject is empty.
    auto item = NavigationItem::create(composer->subject().empty() ? "New Message" : composer->subject());
    auto cancel = BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel);
    cancel->setStyle(BarButtonItemStyle::Bordered);
    item->setLeftBarButtonItem(cancel);
    item->setRightBarButtonItem(BarButtonItem::create("Send", BarButtonItemStyle::Done));
    // Pushing the item onto a bar of its own lets paintNavigationBar lay out the title and both
    // buttons as it would for any bar.
    bar->pushItem(item);
    paintNavigationBar(canvas, *bar);

    const Font labelFont = Font::systemFont(15);
    const Font valueFont = Font::systemFont(15);
    // The margin is 8 points on each side.
    const double width = box.width() - 16;
    double y = kBarHeight;
    // Each line measures its label and adds a 6-point gap; the value takes the rest, never below
    // 0. Then y moves down 44 and a 1-point rule is drawn at the line's bottom. For example, the
    // first line spans 44 to 88, with its rule at 87.
    const auto line = [&](const std::string& label, const std::string& value) {
        const double labelWidth = sizeWithFont(label, labelFont).width + 6;
        canvas.text(label, Rect(8, y, labelWidth, kLineHeight), {labelFont, kLabelGrey});
        canvas.text(value, Rect(8 + labelWidth, y, std::max(0.0, width - labelWidth), kLineHeight),
                    {valueFont, Color::black()});
        y += kLineHeight;
        canvas.fill(Rect(8, y - 1, box.width() - 8, 1), kRule);
    };
    line("To:", joined(composer->toRecipients()));
    // Cc and Bcc share one line: the cc names come first, then the bcc names.
    std::vector<std::string> copies = composer->ccRecipients();
    copies.insert(copies.end(), composer->bccRecipients().begin(), composer->bccRecipients().end());
    line("Cc/Bcc:", joined(copies));
    line("Subject:", composer->subject());
    std::string body = composer->messageBody();
    // Each attachment shows as its file name in brackets on a line of its own.
    for (const auto& attachment : composer->attachments()) body += "\n[" + attachment.fileName + "]";
    // The body starts 8 points below the last rule and stops 8 above the bottom. After the three
    // lines, y is 176, so the body starts at 184. It wraps by words on as many lines as it needs
    // (0).
    canvas.text(body, Rect(8, y + 8, width, std::max(0.0, box.height() - y - 16)),
                {Font::systemFont(15), Color::black(), TextAlignment::Left, 0, false, LineBreakMode::WordWrap});
}

}  // namespace kit
