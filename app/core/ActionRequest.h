#pragma once
// A request whose effect on the server must reach its screen: its completion lives with the
// request, not with the screen's observers, so a reply that comes while the screen is away (another
// screen pushed on it, another tab shown) is still handled, and the screen is right when the user
// comes back. The screen itself is held weakly: a screen that is gone hears nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/UVConnection.h"

std::shared_ptr<UVConnectionNotification> sendActionRequest(std::string address, std::optional<kit::Dict> param,
                                                            kit::NotificationCenter::Handler finish,
                                                            std::string finishName,
                                                            kit::NotificationCenter::Handler fail,
                                                            std::string failName);

template <class Screen>
std::shared_ptr<UVConnectionNotification> sendActionRequest(std::string address, std::optional<kit::Dict> param,
                                                            const std::shared_ptr<Screen>& screen,
                                                            UVConnection::Selector<Screen> finish,
                                                            std::string finishName, UVConnection::Selector<Screen> fail,
                                                            std::string failName) {
    const std::weak_ptr<Screen> weak = screen;
    auto handler = [weak](UVConnection::Selector<Screen> selector) {
        return [weak, selector](const kit::Notification& n) {
            if (auto self = weak.lock()) ((*self).*selector)(n);
        };
    };
    return sendActionRequest(std::move(address), std::move(param), handler(finish), std::move(finishName),
                             handler(fail), std::move(failName));
}
