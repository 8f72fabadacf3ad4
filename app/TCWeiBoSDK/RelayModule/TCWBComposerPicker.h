#pragma once
// What the composer's friend and topic pickers share: the composer they insert into, kept
// weakly, their place as the root of a navigation controller whose bar they hide, and the note
// that the network cannot be reached, 1.0 s after they appear offline.
#include <memory>
#include <string>

#include "ui/ViewController.h"

class TCWBRebroadcastMsgViewController;
class UINoteView;

class TCWBComposerPicker : public kit::ViewController {
public:
    // False for none.
    bool setRebroadcatstMsgViewController(const std::shared_ptr<TCWBRebroadcastMsgViewController>& composer);
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    // The note view (80, 85, 160 x 160) with `tag`, over what the picker has built so far.
    void addNoteView(int tag);
    // Inserts `text` at the composer's caret and closes the picker.
    void insertAndClose(const std::string& text);

private:
    std::weak_ptr<TCWBRebroadcastMsgViewController> rebroadcastviewController_;
    std::shared_ptr<UINoteView> noteView_;
};
