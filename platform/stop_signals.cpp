// Signals that stop the game, noted for the frame loop.
#include "platform/stop_signals.h"

#include <atomic>

namespace tiga {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

// Lock-free, so that the handler may set it on any thread and the frame read it on its own.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Only a flag is set: nothing else is safe in a signal handler.
void noteStopSignal(int signal) { stopSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

StopSignals::StopSignals() {
    stopSignal.store(0, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 2; ++i) {
        sigaction(kStopSignals[i], nullptr, &before_[i]);
        // One that was ignored when the game started (a job in the background, nohup) stays ignored.
        if (before_[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &before_[i], nullptr);
}

int StopSignals::received() { return stopSignal.load(std::memory_order_relaxed); }

}  // namespace tiga
