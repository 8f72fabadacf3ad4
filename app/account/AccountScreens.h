#pragma once
// What the account screens share: links to the help pages, such as the terms of use (page 0) and the
// operating company (page 3), pushed with the tab bar hidden, and the login toolbar kept away while
// they show.
namespace kit {
class ViewController;
}

inline constexpr int kTermsOfUsePage = 0;
inline constexpr int kOperatingCompanyPage = 3;

void pushHelpPage(kit::ViewController& from, int pageID);
// Hides the login toolbar and clears the application delegate's main view.
void hideLoginToolbar();
