#pragma once
// What a driver action gives back: ok, or one line a person can read saying why nothing was done
// ("no view with text "Login" on screen", "view is disabled", "no alert is shown"). Actions never
// throw; a failed one has changed nothing.
#include <string>

namespace kit::driver {

struct Result {
    std::string error;    // empty when ok
    std::string warning;  // of a success, what a person should know: which of several views it took

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static Result success() { return {}; }
    static Result failure(std::string message) { return {message.empty() ? "failed" : std::move(message), {}}; }
};

}  // namespace kit::driver
