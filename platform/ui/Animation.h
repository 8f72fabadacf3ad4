#pragma once
// View animations, headless: the changes are applied at once and the completion runs on the main
// run loop when `duration` seconds have passed on kit::Clock (a duration of 0 or less: on the next
// turn of the loop). finished is always true, since nothing interrupts an animation here. The
// options are accepted for the callers' sake and change nothing.
#include <cstdint>
#include <functional>

namespace kit {

enum AnimationOptions : std::uint32_t {
    AnimationOptionNone = 0,
    AnimationOptionAllowUserInteraction = 1 << 1,
    AnimationOptionBeginFromCurrentState = 1 << 2,
    AnimationOptionCurveEaseInOut = 0 << 16,
    AnimationOptionCurveEaseIn = 1 << 16,
    AnimationOptionCurveEaseOut = 2 << 16,
    AnimationOptionCurveLinear = 3 << 16,
};

// The length of an animation whose duration the caller does not set.
inline constexpr double kDefaultAnimationDuration = 0.2;
// The length of an animated push, pop, modal presentation or dismissal, and of bars sliding.
inline constexpr double kTransitionDuration = 0.35;

void animate(double duration, const std::function<void()>& changes, std::function<void(bool finished)> completion = {},
             std::uint32_t options = AnimationOptionNone);

// Runs the completions of the animations under way now, in the order they would end (and of those
// they start in turn), as if their time had passed; other timers keep their dates. The device shell
// ends each command so: a pushed screen has appeared, a popped one is gone, a faded panel is hidden.
void finishAnimations();

}  // namespace kit
