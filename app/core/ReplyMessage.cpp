/*
 * Turns an analysed reply into either the reply dictionary or a call to one of two handlers, using
 * the joined message lines for refusals; the no-argument unreadable form wraps the other.
 */
#include "core/ReplyMessage.h"

std::string replyMessageText(const kit::Dict& reply) {
    std::string text;
    if (const kit::Array* lines = reply["message"].asArray())
        for (const kit::Value& line : *lines) {
            // The separator goes only between lines, so ["a","b"] gives "a\nb" with no trailing
            // newline.
            if (!text.empty()) text += "\n";
            text += line.stringValue();
        }
    return text;
}

const kit::Dict* successfulReply(const kit::Value& analyzed,
                                 const std::function<void(const std::string& description)>& unreadable,
                                 const std::function<void(const std::string&)>& refused) {
    if (const kit::Error* error = analyzed.asError()) {
        unreadable(error->description);
        return nullptr;
    }
    const kit::Dict* reply = analyzed.asDict();
    // A value that is neither an error nor a dictionary falls through as null without calling
    // either handler.
    if (reply && (*reply)["status"].integerValue() != 1) {
        refused(replyMessageText(*reply));
        return nullptr;
    }
    return reply;
}

const kit::Dict* successfulReply(const kit::Value& analyzed, const std::function<void()>& unreadable,
                                 const std::function<void(const std::string&)>& refused) {
    return successfulReply(analyzed, [&unreadable](const std::string&) { unreadable(); }, refused);
}
