// Texts said one after another on a thread of their own, so that speaking never holds up a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace tiga {

class SpeechQueue {
public:
    // Says one text on the speech thread and returns once it is said or `stop` cut it short;
    // returns what went wrong, or nothing.
    using Say = std::function<std::string(const std::string& text, std::stop_token stop)>;

    explicit SpeechQueue(Say say);
    // Silences what is being said, drops what waits and joins the thread.
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    void push(std::string text);
    // Drops the waiting texts and cuts short the one being said.
    void clear();
    // What went wrong on the speech thread since the last call, for the game's thread to log.
    std::vector<std::string> takeProblems();

private:
    void run(std::stop_token quit);

    Say say_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::string> waiting_;
    std::stop_source current_;  // of the text being said
    std::vector<std::string> problems_;
    std::jthread worker_;  // last: it starts once everything it uses is there, and is joined before they go
};

}  // namespace tiga
