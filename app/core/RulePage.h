#pragma once
// The service's posting-rules pages in web views. A page is loaded afresh (the URL cache emptied)
// as a POST of "locale=<first preferred language>". Such a page answers through links of the
// application's scheme "tavelin" whose command is the first segment of their path
// ("tavelin://page/rule_agree"); a view obeys them only while its page comes from the host of the
// service's web base address.
#include <optional>
#include <string>

#include "foundation/URL.h"
#include "ui/WebView.h"

// Nothing for an address that does not parse.
void loadRulePage(kit::WebView& webView, const std::string& address);
// The command of a "tavelin" link shown in `webView`: nothing for a link of another scheme, which
// loads as usual; "" for a link that is not obeyed or names no command. A "tavelin" link never loads.
std::optional<std::string> rulePageCommand(const kit::WebView& webView, const kit::URL& link);
