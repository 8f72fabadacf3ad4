/*
 * Decides whether a Tencent answer accepts, from its three result codes.
 */
#include "services/TencentAnswer.h"

namespace kit {

namespace {

bool isZero(const Value& value) { return value.isInteger() && value.integerValue() == 0; }

}  // namespace

bool tencentAccepts(const Value& answer) {
    const Dict* members = answer.asDict();
    if (!members || !isZero(answer["ret"]) || !isZero(answer["errcode"])) return false;
    // errorcode is checked only when present, whereas ret and errcode must read as the integer 0.
    return !members->contains("errorcode") || isZero(answer["errorcode"]);
}

}  // namespace kit
