#pragma once
// The front screen (FrontScreen.h) written down: what the device shell prints and tests read.
// dumpScreen() gives a dictionary:
//   "controller"     {"class", "title"} of the front-most controller
//   "navigationBar"  {"title", "left", "right", "back"} while the front navigation bar is on screen
//   "tabBar"         {"items": [{"title", "image", "badge", "enabled", "selected"}], "selected"}
//                    while the front tab bar is on screen
//   "views"          the views on screen, layers front to back. A view is its describe() with
//                    "handle" ("@17", Handles.h), "class", "frame" in window coordinates, "indexPath" [section, row] for a
//                    table's cell, and "subviews". Plain containers (kit::View or ContainerView
//                    with no tag and no accessibility label) give their place to their subviews;
//                    a cell's own text labels are its "text" and "detail". Hidden views and
//                    views not on screen are left out; so are alerts and the login toolbar.
//   "alerts"         the alerts and sheets shown, front-most first: {"class", "title", "message",
//                    "buttons": [{"index", "title"}], "cancel", "destructive", "views"}
//   "dialog"         the platform dialog in front, when one is (Dialogs.h): the mail composer,
//                    the Open-in menu, the people picker or the image picker
//   "loginToolbar"   {"hidden", "items"} when a toolbar is a subview of the window
//   "browser", "store", "opened"  the URLs the application handed out, in order
//   "networkActivity"  whether the status bar's activity indicator shows
// dumpText() writes the same for a person: a line for the controller, then one line per view
// indented by depth, then the alerts, the dialog, the login toolbar and the URLs, a long text cut
// with a count of the rest (PrintableText.h). dumpJSON() writes it as JSON, every text whole.
#include <string>

#include "foundation/Value.h"

namespace kit::driver {

Dict dumpScreen();
std::string dumpText();
std::string dumpJSON(bool pretty = true);

}  // namespace kit::driver
