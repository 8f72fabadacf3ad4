#pragma once
// The review prompt: configured once at launch (store id, days and uses before prompting, days
// before reminding, debug) and told of launches and returns to the foreground, each with whether
// it may show its prompt now. It never shows one here: the configuration is kept and every call
// is recorded in ServiceLog under "ReviewPrompt" (attribute "canPrompt").
#include <string>

namespace kit {

class ReviewPrompt {
public:
    struct Settings {
        std::string appId;
        double daysUntilPrompt = 30;
        int usesUntilPrompt = 20;
        double timeBeforeReminding = 1;  // days
        bool debug = false;
    };

    static void setAppId(std::string appId);
    static void setDaysUntilPrompt(double days);
    static void setUsesUntilPrompt(int uses);
    static void setTimeBeforeReminding(double days);
    static void setDebug(bool debug);
    static Settings settings();
    static void resetSettings();

    static void appLaunched(bool canPrompt);
    static void appEnteredForeground(bool canPrompt);
};

}  // namespace kit
