#pragma once
// The Facebook account manager, made on first use.
// A stand-in until the social network clients are built: whether a session is valid is settable
// (tests, the shell), and each share is recorded in the service log as ("Facebook", "shareIcon",
// "shareWP" or "shareST", the link, {"picture"}). Without a valid session a share records "signIn" instead.
#include <string>

#include "foundation/URL.h"

namespace kit {
class Object;
}

class FacebookManager final {
public:
    static FacebookManager& sharedManager();

    bool handleOpenURL(const kit::URL& url);  // no sign-in return is handled yet: NO
    bool isSessionValid() const { return sessionValid_; }
    void setSessionValid(bool valid) { sessionValid_ = valid; }

    // The screen argument is not read.
    void shareIcon(const kit::Object& screen, const std::string& postLink, const std::string& iconURL);
    void shareWP(const kit::Object& screen, const std::string& postLink, const std::string& wpURL);
    void shareST(const kit::Object& screen, const std::string& postLink, const std::string& stURL);

private:
    FacebookManager() = default;
    void share(const char* action, const std::string& link, const std::string& picture);
    bool sessionValid_ = false;
};
