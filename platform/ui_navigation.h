// Moving the UI selection with arrow keys, a d-pad or a stick, through the "Horizontal" and "Vertical" axes.
#pragma once

#include "platform/math.h"

namespace tiga {

class Engine;

// The direction held and when it repeats. The engine keeps one and updates it in the input phase, before
// the submit key is looked at, so a move and a submit in the same frame press the control moved to.
class UiNavigation {
public:
    static constexpr float kThreshold = 0.5f;    // an axis further from 0 than this is held
    static constexpr double kFirstRepeat = 0.5;  // unscaled seconds: a paused game can still be navigated
    static constexpr double kRepeatEvery = 0.1;

    // A move when an axis passes the threshold, then repeats while it stays held. A move takes the
    // selection to the nearest selectable that way; a selected slider takes left and right as steps of
    // its value; with nothing (usable) selected, the first move selects the event system's first one.
    void update(Engine& engine);

private:
    Vec2 held_;             // the direction held in the last frame, zero when none
    double nextRepeat_ = 0;
};

}  // namespace tiga
