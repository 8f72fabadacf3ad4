#include "social/TCWeiboManager.h"

#include "services/ServiceLog.h"

TCWeiboManager& TCWeiboManager::sharedManager() {
    static TCWeiboManager manager;
    return manager;
}

void TCWeiboManager::sharePictURL(const std::string& /*pictURL*/, const std::string& comment,
                                  const kit::Object& /*mainView*/) {
    kit::ServiceLog::record({"TencentWeibo", "sharePictURL", comment, {}});
}
