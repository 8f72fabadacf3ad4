/*
 * Sends an action to the API with a fresh `ActionRequest` holding the two handlers. The connection
 * owns it through `sendOwnedRequest`, so the handlers outlive the screen that sent it.
 */
#include "core/ActionRequest.h"

#include "core/AppSettings.h"
#include "core/UVConnection.h"

std::shared_ptr<UVConnectionNotification> ActionRequest::send(const std::string& path, kit::Dict params,
                                                              std::string finishName, Handler finish,
                                                              std::string failName, Handler fail) {
    // Neither handler is checked here; `finished` and `failed` call theirs as given.
    auto request = std::make_shared<ActionRequest>(std::move(finish), std::move(fail));
    return UVConnection::instance().sendOwnedRequest<ActionRequest>(
        AppSettings::shared().apiURL(path), std::move(params), request, &ActionRequest::finished,
        std::move(finishName), &ActionRequest::failed, std::move(failName));
}
