#pragma once
// The session a login or sign-up reply grants: its `result` with a non-empty `token` and a positive
// `user_id` (nothing when it lacks either, an unreadable reply), stored with updateToken and the
// defaults "User_ID" (decimal text) and "Login_Status" YES.
#include "foundation/Value.h"

const kit::Dict* grantedSession(const kit::Dict& reply);
void storeLoginSession(const kit::Dict& result);
