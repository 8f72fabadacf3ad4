/*
 * Builds the report overlays on a screen's root view and the reason alert. showRules adds a dim
 * view and the rules web view tagged 65 and 66, which hideRules later finds and removes by those
 * tags. makeField must run before showReasonAlert, which puts the same field inside each new
 * alert.
 */
#include "core/ui/ReportFlow.h"

#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ui/AttentionWebView.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"

ReportFlow::~ReportFlow() {
    // Clears the field's delegate as the flow goes, so the field no longer calls back into the
    // screen.
    if (field_) field_->setDelegate({});
}

void ReportFlow::makeField(std::weak_ptr<kit::TextFieldDelegate> delegate) {
    field_ = kit::TextField::create(kit::Rect(12, 45, 260, 25));
    field_->setReturnKeyType(kit::ReturnKeyType::Done);
    field_->setDelegate(std::move(delegate));
}

void ReportFlow::showRules(kit::View& root, const std::shared_ptr<AttentionWebViewHost>& host, std::int64_t sendID) {
    const kit::Rect frame = root.frame();
    auto dim = kit::View::create(kit::Rect(0, 0, frame.width(), frame.height()));
    dim->setBackgroundColor(kit::Color::black());
    dim->setAlpha(0.6);
    dim->setTag(kDimTag);
    root.addSubview(dim);
    auto rules = AttentionWebView::create(kit::Rect(0, 0, 320, 367));
    rules->setCenter({frame.width() / 2, frame.height() / 2});
    rules->setTag(kRulesTag);
    rules->setAttentionData(localized("What is 'Report Function'"), AppSettings::shared().webBaseURL() + "/report/",
                            host, sendID);
    root.addSubview(rules);
}

void ReportFlow::hideRules(kit::View& root) {
    // Rules first, then the dim view; a tag not found is skipped, so hiding twice does nothing
    // more.
    for (int tag : {kRulesTag, kDimTag})
        if (auto overlay = root.viewWithTag(tag)) overlay->removeFromSuperview();
}

void ReportFlow::showReasonAlert(const std::string& title, const std::string& text,
                                 std::weak_ptr<kit::AlertViewDelegate> delegate, int tag) {
    auto alert = kit::AlertView::create(title, " ", std::move(delegate), localized("Cancel"), {localized("Send")});
    field_->setText(text);
    field_->setBackgroundColor(kit::Color::white());
    alert->addSubview(field_);
    alert->setTransformTranslation({0, 60});
    alert->setTag(tag);
    alert->show();
}
