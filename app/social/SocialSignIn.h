#pragma once
// Answers the sign-in a network is waiting for, as a person would on the network's page: "twitter"
// (its PIN page), "facebook" or "tencent". False when that network waits for none.
#include <string_view>

#include "social/SNSSignInAnswer.h"

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer);
