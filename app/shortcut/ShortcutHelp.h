#pragma once
// The help viewer over a shortcut page: presented full screen, covering from below, in a
// navigation controller of its own with a "Close" button.
namespace kit {
class ViewController;
}

void presentShortcutHelp(kit::ViewController& presenter, int pageID, int manualIndex = 0);
