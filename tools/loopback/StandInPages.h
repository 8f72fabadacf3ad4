#pragma once
// The texts and pages the loopback stand-ins of the social networks answer with.
#include <string>
#include <string_view>

#include "TestServer.h"

namespace loopback {

// `text` as a JSON string, quotes included.
std::string jsonText(std::string_view text);
// `text` with "&", "<", ">" and '"' written as HTML entities.
std::string htmlText(std::string_view text);
// A 200 HTML page titled `title` whose body is `body` (HTML as it stands).
Reply htmlPage(std::string_view title, std::string_view body);
// A 302 to `location`.
Reply redirect(std::string location);

}  // namespace loopback
