#pragma once
// Shortcuts made before: two of the newest icon by the first member (a phone and a web target),
// so its download count and the shortcut history start with something in them.
namespace service {

class Store;

void seedShortcutSamples(Store& store);

}  // namespace service
