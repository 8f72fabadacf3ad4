#include "core/ReplyMessage.h"

std::string replyMessageText(const kit::Dict& reply) {
    std::string text;
    if (const kit::Array* lines = reply["message"].asArray())
        for (const kit::Value& line : *lines) {
            if (!text.empty()) text += "\n";
            text += line.stringValue();
        }
    return text;
}
