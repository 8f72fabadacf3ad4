#include "TencentWeiboStandInServer.h"

namespace service::tencent {

StandInServer::StandInServer() {
    auto routes = StandIn::routes();
    for (auto& route : StandIn::pictureRoutes()) routes.push_back(std::move(route));
    for (const auto& [method, path] : routes) {
        server.on(method, path, [this](const loopback::RecordedRequest& recorded) {
            const auto response =
                standIn.handle({recorded.method, recorded.path, recorded.params, recorded.header("Content-Type"), recorded.body});
            return loopback::Reply{response.status, response.body, response.contentType, response.headers};
        });
    }
    standIn.setPictureBase(server.baseURL());
}

}  // namespace service::tencent
