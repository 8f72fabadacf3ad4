#pragma once
// How an outside sign-in ends. The networks' own pages are not part of this build: the driver and
// the device shell give the answer a person would reach there.
#include <string>

struct SNSSignInAnswer {
    enum class Kind { Success, Failure, Cancel };
    Kind kind = Kind::Success;
    std::string id;      // the account's id at the network
    std::string name;    // its screen or profile name
    std::string token;   // the access token
};
