#pragma once
// One social network row of the settings (Twitter, Facebook, Tencent Weibo): what the screen says
// and asks of the network, and the link state the account search and the link replies keep.
#include <string>

#include "foundation/Value.h"

struct SettingNetwork {
    // What stays the same.
    const char* accountType;    // "twitter", "facebook", "tencent"
    const char* title;          // the row's title, shown as it stands
    const char* analyticsName;  // "Twitter", "Facebook", "Tencent Weibo"
    int unlinkTag;
    int signInTag;
    const char* inUseMessage;
    const char* unlinkMessage;
    const char* signInMessage;
    const char* registName;  // the link request's base name: "TwitterRegist"...
    const char* stopName;    // the unlink request's base name: "TwitterStopAccount"...

    // The link state.
    bool isGet = false;        // linked at the service
    bool isLink = false;       // a session on the device
    bool isMainLogin = false;  // the way the user logged in
    std::string detail{};

    bool sessionValid() const;
    void endSession() const;      // the manager's own logout
    std::string linkedDetail() const;  // the row's detail while a session is active
    kit::Dict linkParams() const;      // "/account/create": the stored id and tokens
};
