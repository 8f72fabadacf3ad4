/*
 * Holds the behaviour the pickers share. The composer is kept weakly and is used only at insert
 * time. The note view exists only after a subclass calls `addNoteView`, and from then on every
 * appearance asks it to show if offline.
 */
#include "TCWeiBoSDK/RelayModule/TCWBComposerPicker.h"

#include "TCWeiBoSDK/RelayModule/TCWBRebroadcastMsgViewController.h"
#include "TCWeiBoSDK/RelayModule/UINoteView.h"
#include "ui/NavigationController.h"

bool TCWBComposerPicker::setRebroadcatstMsgViewController(
    const std::shared_ptr<TCWBRebroadcastMsgViewController>& composer) {
    // A null composer is refused and the previous one is kept.
    if (!composer) return false;
    rebroadcastviewController_ = composer;
    return true;
}

void TCWBComposerPicker::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void TCWBComposerPicker::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    // Pickers that never called `addNoteView` show no note.
    if (noteView_) UINoteView::showWhenOffline(noteView_, 1.0);
}

void TCWBComposerPicker::addNoteView(int tag) {
    noteView_ = UINoteView::create({80, 85, 160, 160});
    noteView_->setTag(tag);
    view()->addSubview(noteView_);
}

void TCWBComposerPicker::insertAndClose(const std::string& text) {
    // If the composer has gone, nothing is inserted, but the picker still closes.
    if (auto composer = rebroadcastviewController_.lock()) composer->insertTextAtCurrentIndex(text);
    dismissViewController(true);
}
