#pragma once
// The ad network's conversion task: started when the application goes to the background and
// stopped when it comes back. Both are recorded in ServiceLog under "AdConversion".
namespace kit {

class AdConversionTask {
public:
    static void start();
    static void stop();
    static bool isRunning();
};

}  // namespace kit
