#pragma once
// The Twitter PIN sign-in page, presented modally by the screen that asks for it.
// A stand-in until the social network clients are built: it shows its title and waits for the
// answer of the driver or the shell (answer()), which signs the engine in on success; it then
// dismisses itself and tells its delegate.
#include <memory>
#include <string>

#include "social/SNSSignInAnswer.h"
#include "ui/ViewController.h"

struct SA_OAuthTwitterEngine;
class SA_OAuthTwitterController;

class SA_OAuthTwitterControllerDelegate {
public:
    virtual ~SA_OAuthTwitterControllerDelegate() = default;
    virtual void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                                 const std::string& username) = 0;
    virtual void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) = 0;
    virtual void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) = 0;
};

class SA_OAuthTwitterController final : public kit::ViewController {
public:
    // Nothing when the engine is already authorized. The orientation is not read.
    static std::shared_ptr<SA_OAuthTwitterController> controllerToEnterCredentialsWithTwitterEngine(
        SA_OAuthTwitterEngine& engine, std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate, int orientation);

    // The page a person is answering: the last one made that has not been answered.
    static std::shared_ptr<SA_OAuthTwitterController> waiting();
    void answer(const SNSSignInAnswer& answer);

    SA_OAuthTwitterController(SA_OAuthTwitterEngine& engine, std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate);

private:
    SA_OAuthTwitterEngine& engine_;
    std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate_;
};
