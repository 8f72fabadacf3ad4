#pragma once
// The shortcut road against the local service: the application launched, an icon's detail page
// on the Top tab, and from there the start page, the target pages and the confirmation page.
// Guides are read, the device runs iOS 5 (a call shortcut does not end the process) and the
// address book holds a few people.
#include <memory>
#include <string>

#include "DetailScreenFixture.h"
#include "foundation/Value.h"
#include "shortcut/LinkIconData.h"
#include "ui/IndexPath.h"

class LinkIconFromAdressViewController;
class LinkIconSetPageViewController;
class LinkIconTopViewController;
class LinkIconToURLViewController;

namespace kit {
class BarButtonItem;
class ViewController;
}  // namespace kit

namespace shortcuttest {

// The sample people, in the address book's order.
inline constexpr int kHanako = 0;  // one phone number, one mail address
inline constexpr int kTaro = 1;    // two phone numbers, no mail address at all
inline constexpr int kJiro = 2;    // a phone number, an empty mail list

class ShortcutScreenTest : public detailtest::DetailScreenTest {
protected:
    void SetUp() override;

    // The icon's detail page, then its set-up button; the start page in front.
    std::shared_ptr<LinkIconTopViewController> openStart(int iconID = detailtest::kThirdIcon);
    // A row of the start page's target section, then the page it opens. The sample service offers
    // app search, so the rows are app search, phone number, mail, message and URL.
    bool chooseTarget(int row);
    // The address page of the kind (0 mail, 1 phone number, 2 SMS, 3 message address).
    std::shared_ptr<LinkIconFromAdressViewController> openAddressPage(int kind);
    // Types the address, then "Done"; the confirmation page in front.
    std::shared_ptr<LinkIconSetPageViewController> confirmAddress(int kind, const std::string& address);
    // The confirmation page pushed over the front page with the link data.
    std::shared_ptr<LinkIconSetPageViewController> pushConfirmation(LinkIconData data, bool isSetToAdress,
                                                                     bool isFromWebView);
    // OK, then "Yes" to "Safari will start up"; runs until the reply has been handled.
    void confirm(LinkIconSetPageViewController& page);
    bool pressBarButton(const std::shared_ptr<kit::BarButtonItem>& item);
    // Back to the Top tab's first screen.
    void backToRoot();
    // Lets a second pass, so that screen transitions end.
    static bool settle();
    // The shortcut the service kept last.
    kit::Dict lastShortcut();
    // The names of the navigation stack of the Top tab, from the root.
    std::string stack() const;
};

}  // namespace shortcuttest
