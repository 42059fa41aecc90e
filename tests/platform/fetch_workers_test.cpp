// The downloader's threads: quitting waits a moment for a fetch that was told to stop, and no longer.
#include "platform/curl/fetch_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace tiga {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A job that stops when told, and one that hears nothing (a thread held in the kernel or a library).
TEST(FetchWorkers, QuittingWaitsForJobsThatStopAndLeavesOneThatCannot) {
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto stoppedJobs = std::make_shared<std::atomic<int>>(0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto stuckEnded = std::make_shared<std::promise<void>>();
    std::future<void> stuckDone = stuckEnded->get_future();
    const Clock::time_point begin = Clock::now();
    {
        FetchWorkers workers(300ms);
        std::string why;
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(workers.start(
                [stop, stoppedJobs] {
                    while (!stop->load()) std::this_thread::sleep_for(1ms);
                    ++*stoppedJobs;
                },
                why))
                << why;
        ASSERT_TRUE(workers.start([released, stuckEnded] {
            released.wait();
            stuckEnded->set_value();
        }, why)) << why;
        EXPECT_EQ(workers.running(), 3u);
        stop->store(true);  // as the downloader cancels its fetches before its workers go
    }
    const double waited = secondsSince(begin);
    EXPECT_GE(waited, 0.25) << "the stuck job was waited for, a moment";
    EXPECT_LT(waited, 1.0) << "and no longer";
    EXPECT_EQ(stoppedJobs->load(), 2) << "the jobs that stop were waited for";
    // The one left behind still ends well, on what it owns.
    release.set_value();
    EXPECT_EQ(stuckDone.wait_for(5s), std::future_status::ready);
}

TEST(FetchWorkers, SettleWaitsForEveryJobAndQuittingThenWaitsForNone) {
    auto ended = std::make_shared<std::atomic<int>>(0);
    const Clock::time_point begin = Clock::now();
    FetchWorkers workers(5s);
    std::string why;
    for (int ms : {50, 150, 10})
        ASSERT_TRUE(workers.start([ended, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ++*ended;
        }, why));
    workers.settle();
    EXPECT_GE(secondsSince(begin), 0.14);
    EXPECT_EQ(ended->load(), 3);
    EXPECT_EQ(workers.running(), 0u);
}

}  // namespace
}  // namespace tiga
