// The monkey: plays the game headless like a restless child for a stretch of game time, from a seed,
// and reports what it reached and what went wrong (docs/soak.md).
#pragma once

#include <iosfwd>

#include "app/runner.h"

namespace tiga {

struct MonkeyOptions {
    RunOptions run;    // the content, the preferences, the start scene (and the one after a quit), the seed
    int seconds = 60;  // of game time, at 60 frames a second
};

// 0 when nothing was found; 1 on an error in the log, a stuck screen, memory that keeps growing, or a
// start scene that will not load. The report goes to `out`, warnings and errors to `err` as they come.
int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tiga
