#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"

#include "TCWeiBoSDK/TCWBEngine.h"
#include "foundation/Bundle.h"
#include "services/ServiceLog.h"
#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/NavigationItem.h"
#include "ui/TextView.h"

std::shared_ptr<TCWBRebroadcastMsgViewController> TCWBRebroadcastMsgViewController::create(
    std::shared_ptr<TCWBEngine> engine, TCWBBroadcastParameters parameters) {
    return std::make_shared<TCWBRebroadcastMsgViewController>(std::move(engine), std::move(parameters));
}

TCWBRebroadcastMsgViewController::TCWBRebroadcastMsgViewController(std::shared_ptr<TCWBEngine> engine,
                                                                   TCWBBroadcastParameters parameters)
    : weiboEngine_(std::move(engine)), parameters_(std::move(parameters)) {
    kit::ServiceLog::record({"TencentWeibo", "compose", parameters_.content.value_or(""), {}});
}

void TCWBRebroadcastMsgViewController::viewDidLoad() {
    const auto self = strongSelf<TCWBRebroadcastMsgViewController>();
    navigationItem().setTitle(kit::Bundle::main().localizedString("Broadcast", "Language"));
    navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
        kit::Bundle::main().localizedString("Cancel", "Language"), kit::BarButtonItemStyle::Bordered, self,
        &TCWBRebroadcastMsgViewController::onCancel));
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        kit::Bundle::main().localizedString("Send", "Language"), kit::BarButtonItemStyle::Done, self,
        &TCWBRebroadcastMsgViewController::onSend));
    textView_ = std::make_shared<kit::TextView>(kit::Rect{0, 0, 320, 200});
    textView_->setTag(100);
    textView_->setText(parameters_.content.value_or(""));
    view()->addSubview(textView_);
}

void TCWBRebroadcastMsgViewController::insertTextAtCurrentIndex(const std::string& text) {
    view();
    textView_->setText(textView_->text() + text);
}

void TCWBRebroadcastMsgViewController::onCancel() { dismissViewController(true); }

void TCWBRebroadcastMsgViewController::onSend() {
    const auto delegate = parameters_.requestDelegate.delegate();
    if (delegate && parameters_.postStartCallback) parameters_.postStartCallback(*delegate);
    const std::string text = textView_ ? textView_->text() : parameters_.content.value_or("");
    kit::Dict reserved = parameters_.reserved.value_or(kit::Dict());
    if (!reserved.contains("appfrom")) reserved.set("appfrom", "ios-sdk-2.0-publish");
    const std::weak_ptr<kit::Object> receiver = delegate;
    if (parameters_.image) {
        weiboEngine_->postPictureTweetWithFormat("json", text, std::nullopt, kit::Value(parameters_.image->jpegData(1.0)),
                                                 "0", std::nullopt, reserved, receiver, parameters_.successCallback,
                                                 parameters_.failureCallback);
    } else {
        weiboEngine_->postTextTweetWithFormat("json", text, std::nullopt, std::nullopt, reserved, receiver,
                                              parameters_.successCallback, parameters_.failureCallback);
    }
    dismissViewController(true);
}
