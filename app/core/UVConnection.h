#pragma once
// The one request front. It sends every request and wires its end to the calling screen by
// notification, limited to that request; it reads every reply first (maintenance, forced logout,
// user status, guest allowance); and it keeps the login session: the token in the keychain, the
// user id and the token's time in the user defaults. Main thread only; lives until the process ends.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"

class UVConnectionNotification;

class UVConnection final {
public:
    static UVConnection& instance();

    template <class T>
    using Selector = void (T::*)(const kit::Notification&);

    // Sends a request; `observer` (never kept alive) hears `finishName` or `failName` with the
    // request as the notification's object, until it removes itself for those names.
    template <class T>
    void sendRequest(std::string address, const std::optional<kit::Dict>& param,
                     const std::type_identity_t<std::shared_ptr<T>>& observer, Selector<T> finish,
                     std::string finishName, Selector<T> fail, std::string failName) {
        std::weak_ptr<T> weak = observer;
        auto bind = [weak](Selector<T> selector) -> kit::NotificationCenter::Handler {
            return [weak, selector](const kit::Notification& n) {
                if (auto self = weak.lock()) ((*self).*selector)(n);
            };
        };
        send(std::move(address), param, observer, bind(finish), std::move(finishName), bind(fail), std::move(failName));
    }

    // The reply dictionary of a finished request after the reply-wide rules, or an error value
    // when the body is no JSON object (then nothing else happens).
    kit::Value connectionAnalyzeWithNotification(const kit::Notification& notification);

    std::string getToken() const;
    int getUserID() const;
    void updateToken(const std::string& token, int userID);
    void logout();

    // Whether the session may be trusted: asks the service, blocking, once the token is 600 s old.
    bool checkLogin();

    UVConnection(const UVConnection&) = delete;
    UVConnection& operator=(const UVConnection&) = delete;

private:
    UVConnection();
    void send(std::string address, const std::optional<kit::Dict>& param, const std::shared_ptr<kit::Object>& observer,
              kit::NotificationCenter::Handler finish, std::string finishName, kit::NotificationCenter::Handler fail,
              std::string failName);
    void applyMaintenance(const kit::Dict& reply);

    bool isSyncronizedConnecting_ = false;
};
