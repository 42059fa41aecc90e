// The threads a downloader runs its fetches on: counted, waited for, and never waited for long at the end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tiga {

class FetchWorkers {
public:
    // How long the destructor waits for jobs still running before it leaves them to end on their own.
    explicit FetchWorkers(std::chrono::milliseconds quitWait) : quitWait_(quitWait) {}
    FetchWorkers(const FetchWorkers&) = delete;
    FetchWorkers& operator=(const FetchWorkers&) = delete;
    // Waits at most the quit wait for the jobs (told to stop beforehand by their owner); a job that is
    // still running then is detached: quitting the game never hangs on a fetch that cannot be stopped.
    ~FetchWorkers();

    // Runs `job` on a thread of its own. The job must own everything it touches (shared pointers, copies):
    // it may outlive the workers. False, with the reason, when no thread would start.
    bool start(std::function<void()> job, std::string& why);
    // Waits until every job started so far has ended.
    void settle();
    size_t running() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable changed;
        size_t running = 0;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> ended;  // under the shared mutex
    };

    bool hasEnded(const Worker& worker) const;
    void joinEnded();

    std::chrono::milliseconds quitWait_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<Worker> workers_;  // used from one thread, the frame's
};

}  // namespace tiga
