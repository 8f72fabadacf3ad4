#pragma once
// The application launched headless for the fuzz targets that reach it through its own entries,
// once per process, in a fresh sandbox and against a service address whose requests fail at once
// without touching the network (the screens an input opens take their failure paths). settle()
// lets the work an input started run out, its animations ended as the device shell ends them
// (the target's clock never moves, and an animation's completion holds its screen until it runs),
// then closes its alerts and puts every navigation back to its root, and forgets what the
// stand-in services recorded, so inputs pile nothing up.
#include <memory>

class AppDelegate;

namespace fuzz {

std::shared_ptr<AppDelegate> launchApplication();
void settle();

// The application keeps state between inputs (records, caches, registrations), which would make
// libFuzzer look for a leak after nearly every input by scanning the whole heap; this leaves
// leaks to the sanitizer's check at exit, unless the command line asks otherwise. For
// LLVMFuzzerInitialize, which may change the arguments before libFuzzer reads them.
void checkLeaksAtExit(int* argc, char*** argv);

}  // namespace fuzz
