// The frame grid and the test of a present's wait.
#include "platform/frame_pacer.h"

#include <algorithm>
#include <vector>

namespace tiga {

FramePacer::FramePacer(int perSecond, Clock::time_point start) : perSecond_(std::max(perSecond, 1)), start_(start) {}

FramePacer::Clock::time_point FramePacer::at(int64_t frame) const {
    using namespace std::chrono;
    // Whole nanoseconds of the k-th slot, from k itself: 16,666,666.67 ns a frame never rounds down 60 times.
    auto since = duration_cast<Clock::duration>(nanoseconds(frame * 1'000'000'000LL / perSecond_));
    return start_ + since;
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
    ++frame_;
    if (now < at(frame_)) return at(frame_);
    // Past the slot: a frame late is started at once and counted from there.
    restart(now);
    return now;
}

void FramePacer::restart(Clock::time_point now) {
    start_ = now;
    frame_ = 0;
}

bool presentsWaitForRefresh(std::span<const FramePacer::Clock::duration> presents) {
    if (presents.empty()) return false;
    std::vector<FramePacer::Clock::duration> sorted(presents.begin(), presents.end());
    std::sort(sorted.begin(), sorted.end());
    // A waiting present takes what is left of a refresh period after the paint (most of 16.7 ms at 60 Hz,
    // of 6.9 ms at 144 Hz); one that does not wait hands over a drawn frame in well under a millisecond.
    return sorted[sorted.size() / 2] >= std::chrono::milliseconds(2);
}

}  // namespace tiga
