// Fetch threads that can be left behind: what a thread uses is shared with it, never borrowed.
#include "platform/curl/fetch_workers.h"

#include <system_error>
#include <utility>

namespace tiga {

FetchWorkers::~FetchWorkers() {
    {
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait_for(lock, quitWait_, [this] { return shared_->running == 0; });
    }
    for (Worker& worker : workers_) {
        // An ended job has at most the return from its thread left: joining it is short.
        if (hasEnded(worker))
            worker.thread.join();
        else
            worker.thread.detach();
    }
}

bool FetchWorkers::start(std::function<void()> job, std::string& why) {
    joinEnded();
    workers_.reserve(workers_.size() + 1);  // so that a thread once started always finds its place
    auto ended = std::make_shared<bool>(false);
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->running;
    }
    try {
        std::thread thread([shared = shared_, ended, job = std::move(job)] {
            job();
            {
                std::lock_guard lock(shared->mutex);
                --shared->running;
                *ended = true;
            }
            shared->changed.notify_all();
        });
        workers_.push_back({std::move(thread), std::move(ended)});
        return true;
    } catch (const std::system_error& e) {
        std::lock_guard lock(shared_->mutex);
        --shared_->running;
        why = e.what();
        return false;
    }
}

void FetchWorkers::settle() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return shared_->running == 0; });
}

size_t FetchWorkers::running() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->running;
}

bool FetchWorkers::hasEnded(const Worker& worker) const {
    std::lock_guard lock(shared_->mutex);
    return *worker.ended;
}

void FetchWorkers::joinEnded() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!hasEnded(*it)) {
            ++it;
            continue;
        }
        it->thread.join();
        it = workers_.erase(it);
    }
}

}  // namespace tiga
