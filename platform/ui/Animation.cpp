#include "ui/Animation.h"

#include "foundation/RunLoop.h"

namespace kit {

void animate(double duration, const std::function<void()>& changes, std::function<void(bool finished)> completion,
             std::uint32_t /*options*/) {
    if (changes) changes();
    if (!completion) return;
    performAfterDelay(duration, [completion = std::move(completion)] { completion(true); });
}

}  // namespace kit
