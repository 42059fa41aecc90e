// Tests for frame pacing on a made-up clock: frames per second whatever the work and the sleeps do.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace tiga {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A small deterministic generator, so a failure replays.
struct Draws {
    uint32_t state = 12345;
    int upTo(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// Plays `seconds` of frames: each frame works for `work()`, then sleeps to the pacer's deadline, waking
// as `wake(deadline)` says. Returns when each frame started, as time since the start.
std::vector<Clock::duration> play(int seconds, const std::function<Clock::duration()>& work,
                                  const std::function<Clock::time_point(Clock::time_point)>& wake) {
    const Clock::time_point start{};
    FramePacer pacer(60, start);
    std::vector<Clock::duration> starts;
    for (Clock::time_point t = start; t - start < std::chrono::seconds(seconds);) {
        starts.push_back(t - start);
        t = wake(pacer.next(t + work()));
    }
    return starts;
}

std::vector<int> framesInEachSecond(const std::vector<Clock::duration>& starts, int seconds) {
    std::vector<int> counts(static_cast<size_t>(seconds), 0);
    for (Clock::duration at : starts) {
        auto second = std::chrono::duration_cast<std::chrono::seconds>(at).count();
        if (second < seconds) ++counts[static_cast<size_t>(second)];
    }
    return counts;
}

TEST(FramePacer, SixtyFramesInEverySecondWhateverTheWorkAndTheSleepsDo) {
    struct Case {
        const char* name;
        std::function<Clock::time_point(Clock::time_point, Draws&)> wake;
    };
    const Case cases[] = {
        {"exact sleeps", [](Clock::time_point d, Draws&) { return d; }},
        {"sleeps that overrun by up to 1.5 ms", [](Clock::time_point d, Draws& r) { return d + microseconds(r.upTo(1500)); }},
        // A sleep in whole milliseconds that rounds down wakes up to a millisecond early.
        {"sleeps that wake early", [](Clock::time_point d, Draws& r) { return d - microseconds(r.upTo(1000)); }},
    };
    for (const Case& c : cases) {
        Draws draws;
        auto starts = play(
            10, [&] { return microseconds(500 + draws.upTo(14000)); },
            [&](Clock::time_point d) { return c.wake(d, draws); });
        for (int n : framesInEachSecond(starts, 10)) {
            EXPECT_GE(n, 59) << c.name;
            EXPECT_LE(n, 61) << c.name;
        }
    }
}

TEST(FramePacer, NoPartOfAPeriodIsRoundedAway) {
    FramePacer pacer(60, Clock::time_point{});
    Clock::time_point t{};
    for (int i = 0; i < 600; ++i) t = pacer.next(t);
    // 600 periods of 16,666,666 ns would end 400 us short of ten seconds.
    EXPECT_EQ(t - Clock::time_point{}, std::chrono::seconds(10));
}

TEST(FramePacer, AFrameThatRanLongIsFollowedAtOnceAndTheMissedSlotsAreNotRushed) {
    FramePacer pacer(60, Clock::time_point{});
    Clock::time_point t = pacer.next(Clock::time_point{} + milliseconds(2));  // 16.7 ms
    Clock::time_point late = t + milliseconds(100);                          // a scene loaded
    EXPECT_EQ(pacer.next(late), late);
    // From there, the ordinary beat: the next frame a whole period later, not six frames at once.
    Clock::time_point after = pacer.next(late + milliseconds(1));
    EXPECT_GT(after - late, milliseconds(16));
    EXPECT_LT(after - late, milliseconds(17));
}

TEST(FramePacer, PresentsWaitForTheRefreshOnlyWhenTheTypicalOneTakesMostOfAPeriod) {
    using us = microseconds;
    struct Case {
        std::vector<Clock::duration> presents;
        bool waits;
    };
    const Case cases[] = {
        {{us(15600), us(15700), us(15650)}, true},   // 60 Hz, a millisecond's paint before each
        {{us(5900), us(5950), us(5940)}, true},      // 144 Hz
        {{us(300), us(250), us(400)}, false},        // says it waits, does not
        {{us(15600), us(300), us(250)}, false},      // one slow present is no refresh
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(presentsWaitForRefresh(c.presents), c.waits) << c.presents.size();
}

}  // namespace
}  // namespace tiga
