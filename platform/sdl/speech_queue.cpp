// The speech thread: a voice when one is asked for, then one text at a time, in the order they came.
#include "platform/sdl/speech_queue.h"

#include <utility>

namespace tiga {

// Runs one worker that sleeps on wake_ until a voice or a text is due, and takes a pending voice
// first. The mutex guards the state shared with callers but is released around choose_ and say_,
// so callers can still push or clear meanwhile. A running text is stopped through current_, a
// running choice through the thread's own token.
SpeechQueue::SpeechQueue(Choose choose, Say say)
    : choose_(std::move(choose)), say_(std::move(say)), worker_([this](std::stop_token quit) { run(quit); }) {}

SpeechQueue::~SpeechQueue() {
    // Stopping the thread alone would not reach say_, which listens to current_, and the join
    // would wait for the text to end.
    clear();
    worker_.request_stop();
}

void SpeechQueue::setVoice(std::string locale) {
    {
        std::lock_guard lock(mutex_);
        waiting_.clear();
        current_.request_stop();
        locale_ = std::move(locale);
    }
    wake_.notify_one();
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

void SpeechQueue::waitUntilVoiced() {
    std::unique_lock lock(mutex_);
    voiced_.wait(lock, [this] { return !locale_ && !choosing_; });
}

void SpeechQueue::run(std::stop_token quit) {
    std::unique_lock lock(mutex_);
    // On quit the wait still returns true if work is pending, so the token is checked again.
    while (wake_.wait(lock, quit, [this] { return locale_ || !waiting_.empty(); }) && !quit.stop_requested()) {
        if (locale_)
            choose(lock, quit);
        else
            say(lock);
    }
}

// A voice that cannot be had leaves the texts that waited for it unsaid.
void SpeechQueue::choose(std::unique_lock<std::mutex>& lock, std::stop_token quit) {
    std::string locale = std::move(*locale_);
    locale_.reset();
    // Set before the lock opens: locale_ is already empty, so waitUntilVoiced() would otherwise
    // return mid-choice.
    choosing_ = true;
    lock.unlock();
    std::string why;
    bool voiced = choose_(locale, quit, why);
    lock.lock();
    choosing_ = false;
    silent_ = !voiced;
    if (silent_) waiting_.clear();
    if (!why.empty()) problems_.push_back(std::move(why));
    voiced_.notify_all();
}

void SpeechQueue::say(std::unique_lock<std::mutex>& lock) {
    std::string text = std::move(waiting_.front());
    waiting_.pop_front();
    if (silent_) return;
    // A requested stop cannot be withdrawn, so each spoken text needs a new source, made under the
    // lock that took the text so that clear() cannot miss it.
    current_ = std::stop_source();
    std::stop_token stop = current_.get_token();
    lock.unlock();
    std::string problem = say_(text, stop);
    lock.lock();
    if (!problem.empty()) problems_.push_back(std::move(problem));
}

}  // namespace tiga
