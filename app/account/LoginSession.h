#pragma once
// The session a login or sign-up reply grants: its `result` with a non-empty `token` and a positive
// `user_id`, stored with updateToken and the defaults "User_ID" (decimal text) and "Login_Status" YES.
#include "foundation/Value.h"

// The session of an accepted reply (status 1). Without one the reply is as unreadable as one that
// is no JSON and nothing is returned; a guest stays a guest even when the reply-wide rules took its
// `token_status` 1 for a login ("Login_Status" without a token is undone).
const kit::Dict* takeGrantedSession(const kit::Dict& reply);
void storeLoginSession(const kit::Dict& result);
