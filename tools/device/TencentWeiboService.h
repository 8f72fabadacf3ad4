#pragma once
// The Tencent Weibo stand-in the shell runs beside the local service: served over TLS on loopback,
// with the open-platform address pointed at it. While it runs, a person signs in on its page
// ("signin tencent allow") and sees the broadcasts it took ("weibo").
#include <memory>
#include <string>

#include "TencentWeiboStandInServer.h"
#include "driver/Result.h"

namespace device {

class TencentWeiboService {
public:
    TencentWeiboService();
    ~TencentWeiboService();
    TencentWeiboService(const TencentWeiboService&) = delete;
    TencentWeiboService& operator=(const TencentWeiboService&) = delete;

    std::string certificateFile() const { return weibo_.server.certificateFile(); }

    // The one running, if any.
    static TencentWeiboService* running();
    // Allows on the sign-in page that is waiting.
    kit::driver::Result allowSignIn();
    // A sign-in answered away from the page: the token is that account's from now on.
    void grant(const std::string& openid, const std::string& name, const std::string& token) {
        weibo_.standIn.grant(openid, name, token);
    }
    // The broadcasts taken, one line each: path, content, location and picture size.
    std::string broadcasts() const;

private:
    service::tencent::StandInServer weibo_;
};

}  // namespace device
