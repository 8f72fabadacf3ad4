#pragma once
// The own page loads again when it next appears once something it shows has changed: the flag
// "isNeedMypageReload" in the user defaults, raised here and lowered by the page.

void markMypageStale();
