// Texts said one after another on a thread of their own, so that speaking never holds up a frame; the
// voice is chosen on that thread too, since choosing the first one loads and starts the speech engine.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace tiga {

class SpeechQueue {
public:
    // Picks the voice for `locale` on the speech thread; false leaves the queue silent until the next
    // voice. `why` is what to log, if anything; `quit` is requested when the queue goes.
    using Choose = std::function<bool(const std::string& locale, std::stop_token quit, std::string& why)>;
    // Says one text on the speech thread and returns once it is said or `stop` cut it short;
    // returns what went wrong, or nothing.
    using Say = std::function<std::string(const std::string& text, std::stop_token stop)>;

    SpeechQueue(Choose choose, Say say);
    // Silences what is being said, drops what waits and joins the thread.
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    // Drops what waits and cuts short what is being said; the texts after it use the voice for `locale`.
    void setVoice(std::string locale);
    void push(std::string text);
    // Drops the waiting texts and cuts short the one being said.
    void clear();
    // What went wrong on the speech thread since the last call, for the game's thread to log.
    std::vector<std::string> takeProblems();
    // Until the last voice asked for is chosen or known missing (tests).
    void waitUntilVoiced();

private:
    void run(std::stop_token quit);
    void choose(std::unique_lock<std::mutex>& lock, std::stop_token quit);
    void say(std::unique_lock<std::mutex>& lock);

    Choose choose_;
    Say say_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable voiced_;
    std::optional<std::string> locale_;  // a voice asked for and not yet chosen
    bool choosing_ = false, silent_ = true;
    std::deque<std::string> waiting_;
    std::stop_source current_;  // of the text being said
    std::vector<std::string> problems_;
    std::jthread worker_;  // last: it starts once everything it uses is there, and is joined before they go
};

}  // namespace tiga
