// The speech thread: one text at a time, in the order they came.
#include "platform/sdl/speech_queue.h"

#include <utility>

namespace tiga {

SpeechQueue::SpeechQueue(Say say) : say_(std::move(say)), worker_([this](std::stop_token quit) { run(quit); }) {}

SpeechQueue::~SpeechQueue() {
    clear();
    worker_.request_stop();
}

void SpeechQueue::push(std::string text) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(text));
    }
    wake_.notify_one();
}

void SpeechQueue::clear() {
    std::lock_guard lock(mutex_);
    waiting_.clear();
    current_.request_stop();
}

std::vector<std::string> SpeechQueue::takeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

void SpeechQueue::run(std::stop_token quit) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, quit, [this] { return !waiting_.empty(); }) && !quit.stop_requested()) {
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        current_ = std::stop_source();
        std::stop_token stop = current_.get_token();
        lock.unlock();
        std::string problem = say_(text, stop);
        lock.lock();
        if (!problem.empty()) problems_.push_back(std::move(problem));
    }
}

}  // namespace tiga
