/*
 * Serves canned answers to list requests: one static answer shared by every controller is set by
 * setAnswer or resetAnswer, and each requestDataList posts a task that later hands whatever answer
 * is current then to this controller's receiver.
 */
#include "services/AdcropsListController.h"

#include <variant>

#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"

namespace kit {

namespace {

std::variant<std::vector<AdcropsEntry>, Error>& nextAnswer() {
    // Default-constructed, the variant holds its first alternative, an empty list, so an answer
    // never set loads nothing rather than failing.
    static std::variant<std::vector<AdcropsEntry>, Error> answer;
    return answer;
}

}  // namespace

AdcropsListController::AdcropsListController(std::weak_ptr<AdcropsConfigDelegate> config,
                                             std::weak_ptr<AdcropsListReceiver> receiver)
    : config_(std::move(config)), receiver_(std::move(receiver)) {}

std::shared_ptr<AdcropsListController> AdcropsListController::create(std::weak_ptr<AdcropsConfigDelegate> config,
                                                                      std::weak_ptr<AdcropsListReceiver> receiver) {
    return std::make_shared<AdcropsListController>(std::move(config), std::move(receiver));
}

void AdcropsListController::setAnswer(std::vector<AdcropsEntry> dataList) { nextAnswer() = std::move(dataList); }

void AdcropsListController::setAnswer(Error failure) { nextAnswer() = std::move(failure); }

void AdcropsListController::resetAnswer() { nextAnswer() = std::vector<AdcropsEntry>{}; }

void AdcropsListController::requestDataList() {
    ServiceLog::record({"adcrops", "requestDataList", {}, {}});
    RunLoop::main().post([weak = weakSelf<AdcropsListController>()] {
        if (auto self = weak.lock()) self->answer();
    });
}

void AdcropsListController::answer() {
    const auto next = nextAnswer();  // a copy: the receiver may set the next answer
    auto receiver = receiver_.lock();
    // A failure leaves dataList_ as the previous answer left it.
    if (const auto* failure = std::get_if<Error>(&next)) {
        if (receiver) receiver->dataListFailed(*this, *failure);
        return;
    }
    // The list is stored before the receiver is told, so dataList() already holds it inside
    // dataListLoaded; it is stored even when the receiver is gone.
    dataList_ = std::get<std::vector<AdcropsEntry>>(next);
    if (receiver) receiver->dataListLoaded(*this);
}

}  // namespace kit
