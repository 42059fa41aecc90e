// Speech on espeak-ng: texts queued and said on a thread of their own, heard through a sink.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"
#include "platform/sdl/speech_queue.h"
#include "platform/sdl/speech_sink.h"

namespace tiga {

class Log;

// Everything it logs, it logs on the caller's thread. Without espeak-ng, a voice or a sink that can be
// heard, it says so once and every text after is skipped.
class EspeakSpeech : public SpeechService {
public:
    EspeakSpeech(Log& log, std::unique_ptr<SpeechSink> sink);
    ~EspeakSpeech() override = default;  // the queue goes first: it silences the sink and joins

    // Starts espeak-ng with the voice for the locale; a text spoken before Initialize uses "en-US".
    void Initialize(const std::string& locale) override;
    void Speak(const std::string& text) override;
    void Stop() override;

    static constexpr const char* defaultLocale = "en-US";

private:
    bool canBeHeard();
    void logProblems();

    Log& log_;
    std::unique_ptr<SpeechSink> sink_;
    bool initialized_ = false;
    enum class Sink { Unasked, Ready, Silent } sinkState_ = Sink::Unasked;
    std::unique_ptr<SpeechQueue> queue_;  // last: its thread uses the sink
};

}  // namespace tiga
