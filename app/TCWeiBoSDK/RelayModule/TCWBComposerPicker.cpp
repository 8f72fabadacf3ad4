#include "TCWeiBoSDK/RelayModule/TCWBComposerPicker.h"

#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "ui/NavigationController.h"

bool TCWBComposerPicker::setRebroadcatstMsgViewController(
    const std::shared_ptr<TCWBRebroadcastMsgViewController>& composer) {
    if (!composer) return false;
    rebroadcastviewController_ = composer;
    return true;
}

void TCWBComposerPicker::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void TCWBComposerPicker::insertAndClose(const std::string& text) {
    if (auto composer = rebroadcastviewController_.lock()) composer->insertTextAtCurrentIndex(text);
    dismissViewController(true);
}
