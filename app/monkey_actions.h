// The monkey's moves: which kind it makes next, on what, and the pause after it. Each move is made
// through the scenario commands, so it is also the scenario line that would make it again.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class Random;
struct ScenarioPlay;

enum class MoveKind { Button, Tap, Key, Slide, Count };

struct Move {
    MoveKind kind = MoveKind::Tap;
    std::vector<std::string> lines;  // the scenario lines it played, in order
};

// Picks a move for the screen as it is and makes it (one frame, the arrows two); nothing was made
// when `lines` is empty. Buttons come first, and ways out (a back, menu or quit button, the back key)
// seldom, so that a game gets played rather than left.
Move makeMove(ScenarioPlay& play, Random& random);

// Frames to wait after a move: mostly a moment, now and then a few seconds.
int pauseFrames(Random& random);

// How a kind is counted in the report: "buttons", "taps", "keys", "slides".
const char* moveKindName(MoveKind kind);

}  // namespace tiga
