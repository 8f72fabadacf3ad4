#pragma once
// The Tencent Weibo stand-in served over TLS on loopback: every route of the stand-in, the head
// pictures included, whose addresses start with this server's. A client must trust
// server.certificateFile().
#include "TencentWeiboStandIn.h"
#include "TestServer.h"

namespace service::tencent {

class StandInServer {
public:
    StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    StandIn standIn;
    loopback::TestServer server{loopback::TestServer::Transport::TLS};
};

}  // namespace service::tencent
