#pragma once
// The application's own string table: the texts of the keys that are not already their English text.
// The app delegate installs it into the bundle as it finishes launching, as the strings resource of
// the application would be there.
void installApplicationStrings();
