// When the next frame is due: a fixed grid of frame times on a steady clock, so that 60 frames a second
// means 60, however the sleeps round.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace tiga {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `perSecond` frames in every second, counted from `start`.
    FramePacer(int perSecond, Clock::time_point start);

    // The time the next frame is due, given that the one before has just ended at `now`. Frames fall on
    // start + k / perSecond, computed whole each time, so no remainder of a period is ever lost. A frame that
    // ran past its slot (loading a scene, a busy machine) gives up the slots it missed rather than rushing
    // through them: the grid starts again at `now`.
    Clock::time_point next(Clock::time_point now);

    // Starts the grid again at `now` (a present that waited for the screen's refresh has set the beat).
    void restart(Clock::time_point now);

private:
    Clock::time_point at(int64_t frame) const;

    int perSecond_;
    Clock::time_point start_;
    int64_t frame_ = 0;  // the slot of the frame that has just ended
};

// Whether presents wait for the screen: a present that says it is synchronised to the refresh but returns
// at once would let a loop that trusts it run as fast as it can draw. `presents` are how long presents
// issued back to back took (each after a paint of the frame, which is not counted).
bool presentsWaitForRefresh(std::span<const FramePacer::Clock::duration> presents);

}  // namespace tiga
