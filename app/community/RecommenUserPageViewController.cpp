#include "community/RecommenUserPageViewController.h"

#include "foundation/Bundle.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"

void RecommenUserPageViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        kit::Bundle::main().localizedString("Done"), kit::BarButtonItemStyle::Done,
        strongSelf<RecommenUserPageViewController>(), &RecommenUserPageViewController::pushDoneButton));
}

void RecommenUserPageViewController::pushDoneButton(kit::BarButtonItem& /*sender*/) {
    auto delegate = delegate_.lock();
    const bool fromFeed = isFrom_ == "feed" || isFrom_ == "feed_button";
    dismissViewController(true, [delegate, fromFeed] {
        if (delegate && fromFeed) delegate->ReloadPage();
    });
}
