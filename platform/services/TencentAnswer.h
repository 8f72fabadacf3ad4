#pragma once
// Tencent Weibo's yes, the one rule for every reader of its open platform's answers (the client
// and the local service's sign-in proof): a JSON object whose "ret" and "errcode" are both the
// integer 0 and whose "errorcode", when it names one, is the integer 0 too. Anything else is a
// refusal: a member missing, written as 0.5, "0", null, false or [], or any other number.
#include "foundation/Value.h"

namespace kit {

bool tencentAccepts(const Value& answer);

}  // namespace kit
