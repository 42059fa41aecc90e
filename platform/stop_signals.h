// SIGTERM and SIGINT asking a game in a window to stop: the handler only notes it, and the frame loop,
// which looks each frame, leaves as a closed window does (the quitting hooks run, preferences are kept).
#pragma once

#include <csignal>

namespace tiga {

class StopSignals {
public:
    // Catches both signals while it lives, but for one that was ignored already. A second signal, once one
    // has come, ends the process at once, as it would without the game: Ctrl+C twice means it.
    StopSignals();
    ~StopSignals();  // the handlers that were there before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that came since this was made, or 0.
    static int received();

private:
    struct sigaction before_[2] {};
};

}  // namespace tiga
