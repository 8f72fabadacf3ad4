#pragma once
// A network's sign-in that a screen waits for behind its busy overlay. The network's manager
// answers one screen, its main view: another screen that starts the same network's sign-in takes
// the answer over, and the screen that waited then ends its wait when it is back.
#include <functional>
#include <memory>

#include "foundation/Object.h"

class SignInWait final {
public:
    template <class Manager>
    void began(Manager& manager) {
        answered_ = [&manager] { return manager.mainView(); };
    }
    void ended() { answered_ = nullptr; }
    // Whether the sign-in now answers another screen than `screen`; the wait is then over.
    bool takenFrom(const kit::Object& screen) {
        if (!answered_ || answered_().get() == &screen) return false;
        answered_ = nullptr;
        return true;
    }

private:
    std::function<std::shared_ptr<kit::Object>()> answered_;
};
