#pragma once
// The check that no request names an item id (ItemIds.h) that the screen in front neither shows
// nor has just asked for.
//
// Each screen knows a set of ids:
//  - what the screen in front before it knew when it first came in front: whatever its opener gave
//    it through its setters came from there (a screen that came in a step without coming in front
//    was opened from the screen in front when the step began);
//  - the ids the person gave in the step it came in front in (a link's id);
//  - the ids in the replies to the requests sent while it was in front or in a step that ended
//    with it in front (a screen asks for its content while it is being pushed), or while it was
//    on top of a navigation other than the front's (a tab not shown asks too).
// Every screen also knows the logged-in user's id, and the ids in the replies the application
// keeps in its caches (a screen may show a cached list without asking). A request may name an id
// that the screen in front when the step began, or the one in front as it is sent, knows. The
// first request that names another is the failure.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/URLConnection.h"

namespace kit {
class ViewController;
}

namespace monkey {

class ItemIdWatch {
public:
    ItemIdWatch();
    ~ItemIdWatch();
    ItemIdWatch(const ItemIdWatch&) = delete;
    ItemIdWatch& operator=(const ItemIdWatch&) = delete;

    // `line` is the step's command line: a link it opens gives its id.
    void stepStarts(std::string_view line);
    void stepEnds();

    // Checks a request as it is sent; for a service request, the function to give its reply's
    // body as the application gets it. It may outlive the watch.
    std::function<void(const kit::Data&)> sent(const kit::URLRequest& request);

    // The first request that named an unknown id, as one line; "" while none did.
    const std::string& failure() const { return failure_; }

private:
    struct Screen;
    struct Asked;
    // The record of `controller`, made when it is new: given what `opener` knows and the person's ids.
    std::shared_ptr<Screen>& met(const std::shared_ptr<kit::ViewController>& controller, const Screen& opener);
    std::shared_ptr<Screen> front();
    bool knows(const std::string& id, const Screen& now);

    std::map<const kit::ViewController*, std::shared_ptr<Screen>> screens_;
    std::shared_ptr<Screen> last_;       // in front when last looked
    std::shared_ptr<Screen> stepFront_;  // in front when the step began
    std::set<std::string> personIds_;    // given by the person in this step
    std::vector<std::shared_ptr<Asked>> asked_;  // the requests of this step
    std::string failure_;
};

}  // namespace monkey
