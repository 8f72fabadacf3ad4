#pragma once
// The toolbar under a web page: back, forward and reload. Back and forward step through the page's
// history with the network indicator on, each disabled while its step loads; after a load they
// follow what the history allows.
#include <memory>

#include "foundation/Geometry.h"

namespace kit {
class BarButtonItem;
class Toolbar;
class WebView;
}  // namespace kit

struct WebHistoryBar {
    std::shared_ptr<kit::Toolbar> toolbar;
    std::shared_ptr<kit::BarButtonItem> back;
    std::shared_ptr<kit::BarButtonItem> forward;
    std::shared_ptr<kit::BarButtonItem> reload;

    // Lays the three buttons out in a toolbar of `frame`.
    static WebHistoryBar make(kit::Rect frame, std::shared_ptr<kit::BarButtonItem> back,
                              std::shared_ptr<kit::BarButtonItem> forward, std::shared_ptr<kit::BarButtonItem> reload);

    void goBack(kit::WebView& page) const;
    void goForward(kit::WebView& page) const;
    void follow(const kit::WebView& page) const;
};
