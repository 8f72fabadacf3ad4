#pragma once
// Answers the sign-in a network is waiting for, as a person would on the network's page: "facebook"
// or "tencent". (Twitter's PIN page is a real page: the person answers it on the page itself.)
// False when that network waits for none.
#include <array>
#include <string_view>

#include "social/SNSSignInAnswer.h"

inline constexpr std::array<std::string_view, 2> kSocialNetworks{"facebook", "tencent"};

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer);
// Whether that network waits for the person's answer.
bool socialSignInWaiting(std::string_view network);
