/*
 * Keeps tap recognizers alive through a static registry of strong pointers, while each recognizer
 * points to its view weakly. Every add, remove and lookup prunes entries whose view is gone,
 * releasing the registry's hold on them. Firing sends the recognized event to the registered
 * target-actions.
 */
#include "ui/GestureRecognizer.h"

#include <algorithm>

namespace kit {
namespace {

// The attached recognizers; those whose view is gone (or that left it) are pruned.
std::vector<std::shared_ptr<TapGestureRecognizer>>& registry() {
    static std::vector<std::shared_ptr<TapGestureRecognizer>> attached;
    return attached;
}

void prune() {
    std::erase_if(registry(), [](const auto& recognizer) { return !recognizer->view(); });
}

}  // namespace

void TapGestureRecognizer::addToView(const std::shared_ptr<View>& view) {
    // Held so prune(), which may drop the registry's only strong reference, can't destroy this
    // mid-call.
    auto self = strongSelf<TapGestureRecognizer>();
    view_ = view;
    prune();
    // The search keeps a recognizer moved between views from being listed twice; a null view just
    // detaches it.
    if (view && std::find(registry().begin(), registry().end(), self) == registry().end()) registry().push_back(self);
}

void TapGestureRecognizer::removeFromView() {
    auto self = strongSelf<TapGestureRecognizer>();
    view_.reset();
    prune();
}

std::vector<std::shared_ptr<TapGestureRecognizer>> TapGestureRecognizer::recognizersFor(const View& view) {
    prune();
    std::vector<std::shared_ptr<TapGestureRecognizer>> found;
    // Matched by address, in attachment order.
    for (const auto& recognizer : registry())
        if (recognizer->view().get() == &view) found.push_back(recognizer);
    return found;
}

bool TapGestureRecognizer::fire() {
    if (!enabled_ || !view()) return false;
    // Keeps this alive while an action detaches or releases it.
    auto self = strongSelf<TapGestureRecognizer>();
    actions_.send(*self, kRecognized);
    return true;
}

}  // namespace kit
