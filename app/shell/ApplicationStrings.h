#pragma once
// The application's own string table: the texts of the keys that are not already their English text.
// Installed into the bundle before launch, as the strings resource of the application would be.
void installApplicationStrings();
