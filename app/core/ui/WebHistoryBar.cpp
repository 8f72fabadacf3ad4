/*
 * Builds the back, forward and reload toolbar and keeps back and forward in step with a web view:
 * goBack and goForward disable their own button as the step starts, and follow sets both from what
 * the view's history allows.
 */
#include "core/ui/WebHistoryBar.h"

#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Toolbar.h"
#include "ui/WebView.h"

WebHistoryBar WebHistoryBar::make(kit::Rect frame, std::shared_ptr<kit::BarButtonItem> back,
                                  std::shared_ptr<kit::BarButtonItem> forward,
                                  std::shared_ptr<kit::BarButtonItem> reload) {
    WebHistoryBar bar{kit::Toolbar::create(frame), std::move(back), std::move(forward), std::move(reload)};
    // A new flexible space for each gap, so the five items spread the three buttons across the
    // bar.
    const auto space = [] { return kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::FlexibleSpace); };
    bar.toolbar->setItems({bar.back, space(), bar.forward, space(), bar.reload});
    return bar;
}

void WebHistoryBar::goBack(kit::WebView& page) const {
    // With nothing to go back to, the indicator and the button are left unchanged.
    if (!page.canGoBack()) return;
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    back->setEnabled(false);
    page.goBack();
}

void WebHistoryBar::goForward(kit::WebView& page) const {
    // The same guard as goBack: no forward history, no change.
    if (!page.canGoForward()) return;
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    forward->setEnabled(false);
    page.goForward();
}

// The only method here that re-enables a button goBack or goForward disabled.
void WebHistoryBar::follow(const kit::WebView& page) const {
    back->setEnabled(page.canGoBack());
    forward->setEnabled(page.canGoForward());
}
