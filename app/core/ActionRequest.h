#pragma once
// A request with an effect at the service (a like, a follow, a comment, a post, a report, a
// deletion, a switch change) whose reply is handled even when the screen that sent it is covered or
// gone: the request keeps its two handlers until one of them has run, as the login's completion
// does. A handler reaches its screen through a weak handle (`toScreen`), so a screen that is only
// covered is brought up to date for when it comes back, whatever observers it dropped on going
// away; what the reply means beyond the screen (stored state, an alert) happens either way.
#include <functional>
#include <memory>
#include <string>

#include "foundation/NotificationCenter.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class UVConnectionNotification;

class ActionRequest final : public kit::Object {
public:
    using Handler = std::function<void(const kit::Notification&)>;

    // Sends `path` of the API with `params`: `finish` runs under `finishName` when the reply body is
    // complete, `fail` under `failName` when the connection fails. Returns the request, by which a
    // caller may recognise its answer.
    static std::shared_ptr<UVConnectionNotification> send(const std::string& path, kit::Dict params,
                                                          std::string finishName, Handler finish,
                                                          std::string failName, Handler fail);

    // A handler that calls `selector` of `screen` while the screen exists.
    template <class T>
    static Handler toScreen(const std::shared_ptr<T>& screen, void (T::*selector)(const kit::Notification&)) {
        std::weak_ptr<T> weak = screen;
        return [weak, selector](const kit::Notification& n) {
            if (auto self = weak.lock()) ((*self).*selector)(n);
        };
    }

    ActionRequest(Handler finish, Handler fail) : finish_(std::move(finish)), fail_(std::move(fail)) {}

private:
    void finished(const kit::Notification& n) { finish_(n); }
    void failed(const kit::Notification& n) { fail_(n); }

    Handler finish_;
    Handler fail_;
};
