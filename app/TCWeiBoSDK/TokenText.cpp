/*
 * A text the form reader rejects yields no pairs at all.
 */
#include "TCWeiBoSDK/TokenText.h"

kit::FormReply tokenTextPairs(std::string_view tokenText) {
    return kit::readFormReply(tokenText, kit::FormDecoding::Verbatim).value_or(kit::FormReply());
}
