#include "social/TwitterManager.h"

TwitterManager& TwitterManager::sharedManager() {
    static TwitterManager manager;
    return manager;
}
