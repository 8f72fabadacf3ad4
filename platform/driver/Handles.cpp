#include "driver/Handles.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

namespace kit::driver {
namespace {

constexpr std::size_t kFewestBetweenSweeps = 64;

struct Numbering {
    std::weak_ptr<ViewController> screen;
    bool started = false;
    std::vector<std::weak_ptr<View>> views;  // handle n at n - 1
    std::map<const View*, int> handles;
    std::size_t sweepAt = kFewestBetweenSweeps;  // the count of handles given at which gone views are let go
};

Numbering& numbering() {
    static Numbering instance;
    return instance;
}

}  // namespace

void followScreen(const std::shared_ptr<ViewController>& front) {
    Numbering& n = numbering();
    if (n.started && n.screen.lock() == front && (front || n.screen.expired())) return;
    n = Numbering{};
    n.screen = front;
    n.started = true;
}

std::optional<int> handleOf(const View& view) {
    const Numbering& n = numbering();
    const auto found = n.handles.find(&view);
    if (found == n.handles.end()) return std::nullopt;
    // The address may belong to a view that came after one that is gone.
    if (n.views[static_cast<std::size_t>(found->second - 1)].lock().get() != &view) return std::nullopt;
    return found->second;
}

// A weak handle keeps the memory of a view made with make_shared: the handles of views that are
// gone are emptied now and then, so that a screen that makes new views all the time stays flat.
void sweep(Numbering& n) {
    for (auto it = n.handles.begin(); it != n.handles.end();) {
        if (n.views[static_cast<std::size_t>(it->second - 1)].expired())
            it = n.handles.erase(it);
        else
            ++it;
    }
    for (auto& view : n.views)
        if (view.expired()) view.reset();
    n.sweepAt = n.views.size() + std::max(kFewestBetweenSweeps, n.handles.size());
}

int handleFor(const std::shared_ptr<View>& view) {
    if (const auto known = handleOf(*view)) return *known;
    Numbering& n = numbering();
    if (n.views.size() >= n.sweepAt) sweep(n);
    n.views.push_back(view);
    const int handle = static_cast<int>(n.views.size());
    n.handles[view.get()] = handle;
    return handle;
}

std::optional<int> parseHandle(std::string_view word) {
    if (word.size() < 2 || word.front() != '@') return std::nullopt;
    int handle = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data() + 1, end, handle);
    if (error != std::errc() || stop != end || handle < 1) return std::nullopt;
    return handle;
}

std::string handleText(int handle) {
    std::string text = "@";
    text += std::to_string(handle);
    return text;
}

void resetHandles() { numbering() = Numbering{}; }

}  // namespace kit::driver
