#pragma once
// The way a screen reports to the service: the service's rules page for reporting over the dimmed
// screen comes first, and only its agreement opens the reason alert with its one-line field ("Done"
// key). The screen keeps the flow, answers the overlay (AttentionWebViewHost) and the alert, and
// sends the report with the field's text itself.
#include <cstdint>
#include <memory>
#include <string>

namespace kit {
class AlertViewDelegate;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace kit

class AttentionWebViewHost;

class ReportFlow final {
public:
    static constexpr int kDimTag = 65;
    static constexpr int kRulesTag = 66;

    ReportFlow() = default;
    ReportFlow(const ReportFlow&) = delete;
    ReportFlow& operator=(const ReportFlow&) = delete;
    ~ReportFlow();

    // At the screen's view set-up: the reason field at (12, 45, 260, 25), the screen its delegate.
    void makeField(std::weak_ptr<kit::TextFieldDelegate> delegate);
    const std::shared_ptr<kit::TextField>& field() const { return field_; }

    // A black view at alpha 0.6 over the whole of `root` (tag 65) and above it the rules overlay,
    // 320 x 367 centred in `root` (tag 66), titled "What is 'Report Function'" and loading the
    // service's "/report/" page; `host` hears its agreement and its close.
    static void showRules(kit::View& root, const std::shared_ptr<AttentionWebViewHost>& host, std::int64_t sendID);
    static void hideRules(kit::View& root);

    // The reason alert: `title`, the message " ", "Cancel" and "Send", the field holding `text` on
    // white inside it; moved 60 points down, tagged `tag`, shown.
    void showReasonAlert(const std::string& title, const std::string& text,
                         std::weak_ptr<kit::AlertViewDelegate> delegate, int tag);

private:
    std::shared_ptr<kit::TextField> field_;
};
