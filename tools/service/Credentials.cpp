#include "Credentials.h"

#include "Params.h"

namespace service {
Credentials readCredentials(const kit::Dict& params) {
    Credentials credentials;
    credentials.type = text(params, "account_type", kLongestAccountType);
    if (credentials.isMail()) {
        credentials.mail = text(params, "mailaddress", kLongestMail);
        credentials.password = text(params, "password", kLongestPassword);
        return credentials;
    }
    if (credentials.type != "twitter" && credentials.type != "facebook" && credentials.type != "tencent") {
        credentials.refusal = "The account type is not known.";
        return credentials;
    }
    credentials.snsID = text(params, "sns_id", kLongestSocialValue);
    const bool twitter = credentials.type == "twitter";
    const bool tokensGiven = !text(params, twitter ? "token_key" : "access_token", kLongestSocialValue).empty() &&
                             (!twitter || !text(params, "token_secret", kLongestSocialValue).empty());
    if (credentials.snsID.empty() || !tokensGiven)
        credentials.refusal = "The sign-in of the social network is not valid.";
    return credentials;
}

}  // namespace service
