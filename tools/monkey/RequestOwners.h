#pragma once
// The screens each exchange under way may have been started for: those the window held as it
// started (a manager asks on behalf of a screen that another covers), the one in front when its
// step ended and those that came in that step (a screen asks for its content while it is being
// pushed, maybe under a screen presented over it). A busy overlay on the front screen waits for
// an exchange of that screen's own; one left while only other screens' exchanges run has outlived
// its request.
#include <map>
#include <memory>
#include <vector>

#include "foundation/URLConnection.h"

namespace kit {
class ViewController;
}

namespace monkey {

class RequestOwners {
public:
    void stepStarts();
    // An exchange starts (from the fault layer's watch); the screens held now own it.
    void started(const kit::URLRequest& request);
    // The step is over: the screen in front and those that came own what the step started; ended
    // exchanges are forgotten.
    void stepEnds();
    // Whether an exchange that `screen` owns is under way.
    bool waitsFor(const kit::ViewController& screen) const;

private:
    using Owners = std::vector<std::weak_ptr<kit::ViewController>>;
    // Keyed by the connection's own request, which lives as long as the exchange.
    std::map<const kit::URLRequest*, Owners> owners_;
    std::vector<const kit::URLRequest*> thisStep_;
    std::vector<std::weak_ptr<kit::ViewController>> heldAtStart_;
};

}  // namespace monkey
