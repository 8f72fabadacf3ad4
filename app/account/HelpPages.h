#pragma once
// The help pages by number: 0 terms of use, 1 the manual, 2 the questions page, 3 the operating
// company (by language), 6 and 7 manual pages, 8 manual page 3, 9 and 10 the service's own Twitter
// and Facebook pages, 11 manual page `manualIndex`, 12 the questions page at anchor `manualIndex`.
// A service page is posted with the body "locale=<language>"; the company and outside pages are
// fetched with GET. Pages 4, 5 and any other number have none.
#include <optional>
#include <string>

struct HelpPage {
    std::string address;
    bool post = false;
    bool inquiry = false;  // the questions pages offer the inquiry mail
};

std::optional<HelpPage> helpPage(int pageID, int manualIndex, const std::string& language);
