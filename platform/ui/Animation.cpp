#include "ui/Animation.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/RunLoop.h"

namespace kit {
namespace {

// An animation's completion while it waits for its time. Its timer keeps it; the list below only
// finds it, so an animation dropped with its loop (a platform reset) leaves nothing behind.
struct Running {
    std::function<void(bool)> completion;
    std::weak_ptr<Timer> timer;
    double end = 0;
    unsigned long order = 0;

    void complete() {
        if (!completion) return;
        auto run = std::move(completion);
        completion = nullptr;
        run(true);
    }
};

std::vector<std::weak_ptr<Running>>& running() {
    static std::vector<std::weak_ptr<Running>> list;
    return list;
}

constexpr int kFinishRounds = 16;  // completions that start animations, which start more...

}  // namespace

void animate(double duration, const std::function<void()>& changes, std::function<void(bool finished)> completion,
             std::uint32_t /*options*/) {
    if (changes) changes();
    if (!completion) return;
    static unsigned long count = 0;
    auto entry = std::make_shared<Running>();
    entry->completion = std::move(completion);
    entry->order = ++count;
    entry->timer = performAfterDelay(duration, [entry] { entry->complete(); });
    if (auto timer = entry->timer.lock()) entry->end = timer->fireDate();
    auto& list = running();
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    list.push_back(entry);
}

void finishAnimations() {
    for (int round = 0; round < kFinishRounds; ++round) {
        std::vector<std::shared_ptr<Running>> due;
        for (const auto& weak : std::exchange(running(), {}))
            if (auto entry = weak.lock(); entry && entry->completion) due.push_back(std::move(entry));
        if (due.empty()) return;
        std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
            return a->end != b->end ? a->end < b->end : a->order < b->order;
        });
        for (const auto& entry : due) {
            if (auto timer = entry->timer.lock()) timer->invalidate();
            entry->complete();
        }
    }
}

}  // namespace kit
