#pragma once
// What the composer's friend and topic pickers share: the composer they insert into, kept
// weakly, and their place as the root of a navigation controller whose bar they hide.
#include <memory>
#include <string>

#include "ui/ViewController.h"

class TCWBRebroadcastMsgViewController;

class TCWBComposerPicker : public kit::ViewController {
public:
    // False for none.
    bool setRebroadcatstMsgViewController(const std::shared_ptr<TCWBRebroadcastMsgViewController>& composer);
    void viewWillAppear(bool animated) override;

protected:
    // Inserts `text` at the composer's caret and closes the picker.
    void insertAndClose(const std::string& text);

private:
    std::weak_ptr<TCWBRebroadcastMsgViewController> rebroadcastviewController_;
};
