/*
 * Several LoggingController instances can hold the same Log, so a test reads the calls of parent
 * and child controllers as one interleaved sequence. Each override only notes its call and ignores
 * the animated flag. loadView also forwards to the base class, so the base class's loading still
 * runs after the note is written.
 */
#pragma once
// A view controller that writes its life-cycle calls into a shared log as "name:call".
#include <memory>
#include <string>
#include <vector>

#include "ui/ViewController.h"

namespace support {

using Log = std::vector<std::string>;

class LoggingController : public kit::ViewController {
public:
    // The log is shared rather than owned by one controller, so its entries outlive any controller
    // that wrote them.
    LoggingController(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
    static std::shared_ptr<LoggingController> create(std::string name, std::shared_ptr<Log> log) {
        return std::make_shared<LoggingController>(std::move(name), std::move(log));
    }

    void loadView() override {
        note("loadView");
        kit::ViewController::loadView();
    }
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void didReceiveMemoryWarning() override { note("memoryWarning"); }

private:
    // A controller named root logs "root:willAppear" from viewWillAppear.
    void note(const std::string& call) { log_->push_back(name_ + ":" + call); }
    std::string name_;
    std::shared_ptr<Log> log_;
};

}  // namespace support
