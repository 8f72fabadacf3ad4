#pragma once
// What must hold of the application after every step of a run; each check gives "" when it holds,
// else one line saying what is wrong.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class ViewController;
}

namespace monkey {

class RequestOwners;

// Whether the application waits for what only the person ends: a web view in the key window
// loading its page, or a network's sign-in.
bool waitsForThePerson();

// A busy overlay (ActivityView, MainActivityView) or a load-more spinner turning on the front
// screen, as one line; "" when there is none. After time has passed none may be left while nothing
// is pending, nor while the front screen waits for no request of its own (RequestOwners.h).
std::string busyLeftOver();
// busyLeftOver() when the front screen waits for no request of its own.
std::string busyWithoutItsRequest(const RequestOwners& owners);

// Screens alive that the window no longer holds (its root, their children and the screens they
// present): more than `slack` of them means screens are kept after they are gone.
std::string screensKeptAfterGone(std::size_t slack);

// The controllers the key window holds now: its root, their children and the screens they present.
std::vector<std::shared_ptr<kit::ViewController>> heldControllers();
std::size_t heldScreens();

}  // namespace monkey
