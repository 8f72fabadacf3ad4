#include "social/SA_OAuthTwitterController.h"

#include "foundation/Bundle.h"
#include "social/TwitterManager.h"

namespace {

std::weak_ptr<SA_OAuthTwitterController>& waitingPage() {
    static std::weak_ptr<SA_OAuthTwitterController> page;
    return page;
}

}  // namespace

SA_OAuthTwitterController::SA_OAuthTwitterController(SA_OAuthTwitterEngine& engine,
                                                     std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate)
    : engine_(engine), delegate_(std::move(delegate)) {
    setTitle(kit::Bundle::main().localizedString("Twitter"));
}

std::shared_ptr<SA_OAuthTwitterController> SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
    SA_OAuthTwitterEngine& engine, std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate, int /*orientation*/) {
    if (engine.authorized) return nullptr;
    auto page = std::make_shared<SA_OAuthTwitterController>(engine, std::move(delegate));
    waitingPage() = page;
    return page;
}

std::shared_ptr<SA_OAuthTwitterController> SA_OAuthTwitterController::waiting() { return waitingPage().lock(); }

void SA_OAuthTwitterController::answer(const SNSSignInAnswer& answer) {
    const auto self = strongSelf<SA_OAuthTwitterController>();
    if (waitingPage().lock() == self) waitingPage().reset();
    if (answer.kind == SNSSignInAnswer::Kind::Success)
        engine_ = {true, answer.name, answer.id, answer.token, answer.secret};
    if (presentingViewController()) dismissViewController(true);
    const auto delegate = delegate_.lock();
    if (!delegate) return;
    switch (answer.kind) {
        case SNSSignInAnswer::Kind::Success:
            delegate->OAuthTwitterControllerAuthenticatedWithUsername(*this, answer.name);
            break;
        case SNSSignInAnswer::Kind::Failure: delegate->OAuthTwitterControllerFailed(*this); break;
        case SNSSignInAnswer::Kind::Cancel: delegate->OAuthTwitterControllerCanceled(*this); break;
    }
}
