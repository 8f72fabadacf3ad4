#pragma once
// One social network row of the settings (Twitter, Facebook, Tencent Weibo): the network
// (SocialNetwork.h), what the screen says and asks of it, and the link state the account search
// and the link replies keep.
#include <string>

#include "account/SocialNetwork.h"

struct SettingNetwork {
    // What stays the same.
    const SocialNetwork* network;
    const char* title;          // the row's title, shown as it stands
    const char* analyticsName;  // "Twitter", "Facebook", "Tencent Weibo"
    int unlinkTag;
    int signInTag;
    const char* inUseMessage;
    const char* unlinkMessage;
    const char* signInMessage;

    // The link state.
    bool isGet = false;        // linked at the service
    bool isLink = false;       // a session on the device
    bool isMainLogin = false;  // the way the user logged in
    std::string detail{};
};
