#include "core/ActionRequest.h"

#include "foundation/Object.h"

namespace {

// The observer that only its request keeps.
class ActionCompletion final : public kit::Object {
public:
    ActionCompletion(kit::NotificationCenter::Handler finish, kit::NotificationCenter::Handler fail)
        : finish_(std::move(finish)), fail_(std::move(fail)) {}

    void finished(const kit::Notification& n) { finish_(n); }
    void failed(const kit::Notification& n) { fail_(n); }

private:
    kit::NotificationCenter::Handler finish_;
    kit::NotificationCenter::Handler fail_;
};

}  // namespace

std::shared_ptr<UVConnectionNotification> sendActionRequest(std::string address, std::optional<kit::Dict> param,
                                                            kit::NotificationCenter::Handler finish,
                                                            std::string finishName,
                                                            kit::NotificationCenter::Handler fail,
                                                            std::string failName) {
    auto completion = std::make_shared<ActionCompletion>(std::move(finish), std::move(fail));
    return UVConnection::instance().sendOwnedRequest<ActionCompletion>(
        std::move(address), std::move(param), completion, &ActionCompletion::finished, std::move(finishName),
        &ActionCompletion::failed, std::move(failName));
}
