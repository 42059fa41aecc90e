// The monkey's memory watch on sample series: a steady climb past the allowance is a leak; a level that
// rose once and stayed, a climb within the allowance, growth before one minute and lone spikes are not.
#include "app/monkey_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tiga {
namespace {

constexpr size_t kMB = size_t{1} << 20;

struct SeriesCase {
    std::string name;
    double seconds;                      // the run's length, sampled every 5 s from 0
    std::function<double(double)> mb;    // resident megabytes at a game second
    bool growing;
};

class MemorySeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(MemorySeries, Verdict) {
    MemoryWatch watch;
    for (double at = 0; at <= GetParam().seconds; at += MemoryWatch::kEvery) {
        ASSERT_TRUE(watch.due(at));
        watch.sample(at, static_cast<size_t>(GetParam().mb(at) * kMB));
        EXPECT_FALSE(watch.due(at + 1));
    }
    MemoryWatch::Verdict v = watch.verdict();
    EXPECT_EQ(v.growing, GetParam().growing);
    if (GetParam().seconds > 75) {
        ASSERT_TRUE(v.atOneMinute && v.atEnd);
        // The middle of three samples: one odd sample moves neither figure.
        EXPECT_NEAR(static_cast<double>(*v.atOneMinute) / kMB, GetParam().mb(65), 5);
        EXPECT_NEAR(static_cast<double>(*v.atEnd) / kMB, GetParam().mb(GetParam().seconds - 5), 5);
    }
}

// A few megabytes up and down, as an allocator gives and takes back.
double noise(double at) { return static_cast<int>(at / 5) % 3 == 0 ? 3 : static_cast<int>(at / 5) % 3 == 1 ? -2 : 0; }

INSTANTIATE_TEST_SUITE_P(
    Series, MemorySeries,
    ::testing::Values(
        SeriesCase{"Flat", 600, [](double) { return 180.0; }, false},
        SeriesCase{"FlatWithNoise", 600, [](double at) { return 180 + noise(at); }, false},
        SeriesCase{"SteadyLeak", 600, [](double at) { return 180 + at * 0.2; }, true},
        SeriesCase{"SteadyLeakWithNoise", 600, [](double at) { return 180 + at * 0.2 + noise(at); }, true},
        SeriesCase{"ClimbWithinTheAllowance", 600, [](double at) { return 180 + at * 0.1; }, false},
        SeriesCase{"RoseOnceThenStayed", 600, [](double at) { return at < 200 ? 180.0 : 300.0; }, false},
        SeriesCase{"LeakThatStoppedHalfway", 600, [](double at) { return 180 + (at < 330 ? at : 330) * 0.4; }, false},
        SeriesCase{"GrowthBeforeOneMinuteOnly", 600, [](double at) { return at < 60 ? 100 + at * 3 : 280.0; }, false},
        SeriesCase{"ASpikeAtTheEnd", 600, [](double at) { return at >= 600 ? 400.0 : 180.0; }, false},
        SeriesCase{"LeakInAShortRun", 90, [](double at) { return 180 + at * 4; }, false}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

TEST(MemoryWatch, NoVerdictBeforeThreeSamplesPastOneMinute) {
    MemoryWatch watch;
    for (double at = 0; at <= 65; at += MemoryWatch::kEvery) watch.sample(at, 100 * kMB);
    MemoryWatch::Verdict v = watch.verdict();
    EXPECT_FALSE(v.growing);
    EXPECT_FALSE(v.atOneMinute);
    EXPECT_FALSE(v.atEnd);
}

}  // namespace
}  // namespace tiga
