#pragma once
// What a person can do on the application's screen as it stands, as device shell command lines
// (Commands.h), so a run's steps replay in the shell: tap any control, row or view on screen or a
// bar's item, type texts of every kind into the field being edited, clear it, return, answer the
// alert or dialog in front, finish or fail a page's load, answer a network's sign-in, go back, change tab, switch a segment, scroll or pull a scroll view, go
// to the background and back, let time pass, open a link of the application's own, and log in with
// a sample account where a login form shows. Some choices take more than one step (the login);
// their later lines wait in the queue.
#include <deque>
#include <string>

#include "Random.h"

namespace monkey {

class Actions {
public:
    // The next command line, chosen with `random` on the screen in front. The screen must have been
    // dumped since it last changed (the dump gives the views the handles the lines name).
    std::string next(Random& random);

private:
    std::deque<std::string> queued_;
};

// A text a person might type: plain, emoji, very long, or hostile (control bytes, direction marks,
// quotes, markup). Quoted for the shell's "type" command.
std::string randomText(Random& random);

}  // namespace monkey
