// The page around the game: what it asks for at the start, and what it is told at the end.
#pragma once

#include <string>

namespace tiga {

struct PageStart {
    std::string scene;  // ?scene=NAME in the page's address; empty: the start menu
    int width = 0, height = 0;  // the browser window's inner size in CSS pixels
    bool ads = true;  // ?ads=off: no adverts (a school's own copy, or a test)
    std::string seed;  // ?seed=N: the same shuffles as `tiga run --seed N` (a test); empty: from the clock
};

PageStart readPageStart();
// The game has quit (its Quit button) or could not start: the page says so and offers to play again,
// since a page cannot close its own tab.
void tellPageGameEnded(int exitCode);

}  // namespace tiga
