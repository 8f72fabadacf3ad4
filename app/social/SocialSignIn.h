#pragma once
// Answers the sign-in a network is waiting for, as a person would on the network's page:
// "tencent". (Twitter's PIN page and Facebook's browser sign-in are real pages: the person answers
// them there.) False when that network waits for none.
#include <array>
#include <string_view>

#include "social/SNSSignInAnswer.h"

inline constexpr std::array<std::string_view, 1> kSocialNetworks{"tencent"};

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer);
// Whether that network waits for the person's answer.
bool socialSignInWaiting(std::string_view network);
