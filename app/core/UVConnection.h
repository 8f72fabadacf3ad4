#pragma once
// The one request front. It sends every request and wires its end to the calling screen by
// notification, limited to that request; it reads every reply first (maintenance, forced logout,
// user status, guest allowance); and it keeps the login session: the token in the keychain, the
// user id and the token's time in the user defaults. Main thread only; lives until the process ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"
#include "core/UVConnectionNotification.h"

namespace kit {
class Label;
class ProgressView;
}


class UVConnection final {
public:
    static UVConnection& instance();

    template <class T>
    using Selector = void (T::*)(const kit::Notification&);

    // Sends a request; `observer` (never kept alive) hears `finishName` or `failName` with the
    // request as the notification's object, until it removes itself for those names. Returns the
    // request, by which a caller may recognise its answer.
    template <class T>
    std::shared_ptr<UVConnectionNotification> sendRequest(std::string address, std::optional<kit::Dict> param,
                     const std::type_identity_t<std::shared_ptr<T>>& observer, Selector<T> finish,
                     std::string finishName, Selector<T> fail, std::string failName) {
        auto request = UVConnectionNotification::initWithURL(std::move(address), std::move(param).value_or(kit::Dict()),
                                                             finishName, failName);
        listen(request, observer, {{std::move(finishName), bind(observer, finish)}, {std::move(failName), bind(observer, fail)}});
        return request;
    }

    // The same for an observer that only this request keeps: it lives until the request has
    // ended and its notification has been handled (a completion that must outlive its screen).
    template <class T>
    std::shared_ptr<UVConnectionNotification> sendOwnedRequest(std::string address, std::optional<kit::Dict> param,
                                                               const std::shared_ptr<T>& observer, Selector<T> finish,
                                                               std::string finishName, Selector<T> fail,
                                                               std::string failName) {
        auto request = UVConnectionNotification::initWithURL(std::move(address), std::move(param).value_or(kit::Dict()),
                                                             finishName, failName);
        request->keepUntilEnd(observer);
        listen(request, observer, {{std::move(finishName), bind(observer, finish)}, {std::move(failName), bind(observer, fail)}});
        return request;
    }

    // The same with a progress view and a label that follow the body, and a cancel name; the
    // request becomes the front's current one, which stop() cancels.
    template <class T>
    void sendRequestWithProgressBar(std::string address, std::optional<kit::Dict> param,
                                    const std::type_identity_t<std::shared_ptr<T>>& observer, Selector<T> finish,
                                    std::string finishName, Selector<T> fail, std::string failName,
                                    Selector<T> cancel, std::string cancelName,
                                    std::shared_ptr<kit::ProgressView> progressBar,
                                    std::shared_ptr<kit::Label> textLabel) {
        connect_ = UVConnectionNotification::initWithURL_Progressbar(std::move(address), std::move(param).value_or(kit::Dict()),
                                                                    finishName, failName, cancelName,
                                                                    std::move(progressBar), std::move(textLabel));
        listen(connect_, observer,
               {{std::move(finishName), bind(observer, finish)},
                {std::move(failName), bind(observer, fail)},
                {std::move(cancelName), bind(observer, cancel)}});
    }

    // Cancels the current progress request; `observer` hears `cancelName` at once. The address and
    // parameters are not read.
    template <class T>
    void stop(const std::string& /*address*/, const std::optional<kit::Dict>& /*param*/,
              const std::type_identity_t<std::shared_ptr<T>>& observer, Selector<T> cancel, std::string cancelName) {
        cancelCurrent(observer, std::move(cancelName), bind(observer, cancel));
    }

    // The reply dictionary of a finished request after the reply-wide rules, or an error value
    // when the body is no JSON object, or says success (status 1) in a reply outside 2xx: then
    // nothing else happens. A failure body outside 2xx is delivered, for its message.
    kit::Value connectionAnalyzeWithNotification(const kit::Notification& notification);

    std::string getToken() const;
    std::int64_t getUserID() const;
    void updateToken(const std::string& token, std::int64_t userID);
    void logout();

    // Whether the session may be trusted: asks the service, blocking, once the token is 600 s old.
    bool checkLogin();

    UVConnection(const UVConnection&) = delete;
    UVConnection& operator=(const UVConnection&) = delete;

private:
    using Registration = std::pair<std::string, kit::NotificationCenter::Handler>;

    template <class T>
    static kit::NotificationCenter::Handler bind(const std::shared_ptr<T>& observer, Selector<T> selector) {
        std::weak_ptr<T> weak = observer;
        return [weak, selector](const kit::Notification& n) {
            if (auto self = weak.lock()) ((*self).*selector)(n);
        };
    }

    UVConnection();
    // Registers `observer` for each name, limited to `request`, then starts it.
    void listen(const std::shared_ptr<UVConnectionNotification>& request, const std::shared_ptr<kit::Object>& observer,
                std::vector<Registration> registrations);
    void cancelCurrent(const std::shared_ptr<kit::Object>& observer, std::string cancelName,
                       kit::NotificationCenter::Handler handler);
    void applyMaintenance(const kit::Dict& reply);

    std::shared_ptr<UVConnectionNotification> connect_;
    bool isSyncronizedConnecting_ = false;
};
