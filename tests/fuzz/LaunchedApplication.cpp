// The LLVMFuzzerInitialize of the targets that need the launched application and nothing more:
// an object of its own, linked into each, since libFuzzer only looks the function up weakly.
#include "HeadlessApp.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::checkLeaksAtExit(argc, argv);
    fuzz::launchApplication();
    return 0;
}
