#pragma once
// The lines of a reply's "message" joined with "\n" (what the error panel and alerts show).
#include <functional>
#include <string>

#include "foundation/Value.h"

std::string replyMessageText(const kit::Dict& reply);

// An analysed reply as the screens take it: a dictionary with "status" 1 is returned; for a reply
// that could not be read `unreadable` runs with the reader's error description, for another status
// `refused` with the message text, and nothing is returned.
const kit::Dict* successfulReply(const kit::Value& analyzed,
                                 const std::function<void(const std::string& description)>& unreadable,
                                 const std::function<void(const std::string&)>& refused);
// The same for a screen that does not show the reader's error.
const kit::Dict* successfulReply(const kit::Value& analyzed, const std::function<void()>& unreadable,
                                 const std::function<void(const std::string&)>& refused);
