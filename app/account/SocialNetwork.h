#pragma once
// A social network an account can be linked to (Twitter, Facebook, Tencent Weibo): the account type
// the service knows it by, the base names of its link and unlink requests, and the device's session
// of it as its manager keeps it. There is one of each, made once.
#include <string>

#include "foundation/Value.h"

class SocialNetwork final {
public:
    enum class Kind { Twitter, Facebook, Tencent };

    static const SocialNetwork& twitter();
    static const SocialNetwork& facebook();
    static const SocialNetwork& tencent();

    Kind kind() const { return kind_; }
    const char* accountType() const { return accountType_; }  // "twitter", "facebook", "tencent"
    const char* registName() const { return registName_; }    // the link request's: "TwitterRegist"...
    const char* stopName() const { return stopName_; }        // the unlink request's: "TwitterStopAccount"...

    bool sessionValid() const;
    void endSession() const;           // the manager's own logout
    std::string linkedDetail() const;  // what a settings row says while a session is active
    kit::Dict linkParams() const;      // "/account/create": the stored id and tokens

    SocialNetwork(const SocialNetwork&) = delete;
    SocialNetwork& operator=(const SocialNetwork&) = delete;

private:
    SocialNetwork(Kind kind, const char* accountType, const char* registName, const char* stopName)
        : kind_(kind), accountType_(accountType), registName_(registName), stopName_(stopName) {}

    Kind kind_;
    const char* accountType_;
    const char* registName_;
    const char* stopName_;
};
