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

// Whether the application waits for what only the person ends: a web view in the key window
// loading its page, or a network's sign-in.
bool waitsForThePerson();

// With no request pending and time passed: no busy overlay (ActivityView, MainActivityView) and no
// load-more spinner turning on the front screen.
std::string busyLeftOver();

// Screens alive that the window no longer holds (its root, their children and the screens they
// present): more than `slack` of them means screens are kept after they are gone.
std::string screensKeptAfterGone(std::size_t slack);

// The controllers the key window holds now: its root, their children and the screens they present.
std::vector<std::shared_ptr<kit::ViewController>> heldControllers();
std::size_t heldScreens();

}  // namespace monkey
