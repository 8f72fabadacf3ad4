#pragma once
// A temporary sandbox for the application's benchmarks, removed at exit, with the API base address
// on a closed loopback port so that nothing leaves the machine unless a benchmark says so.
#include <filesystem>
#include <system_error>

#include "core/AppSettings.h"
#include "foundation/Sandbox.h"

struct AppSandbox {
    AppSandbox() {
        home = kit::Sandbox::useTemporaryRoot();
        AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    }
    ~AppSandbox() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    AppSandbox(const AppSandbox&) = delete;
    AppSandbox& operator=(const AppSandbox&) = delete;
    std::filesystem::path home;
};
