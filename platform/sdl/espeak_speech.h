// Speech on espeak-ng: texts queued and said on a thread of their own, heard through a sink.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/desktop_audio.h"
#include "platform/sdl/espeak_api.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/services.h"
#include "platform/sdl/speech_queue.h"
#include "platform/sdl/speech_sink.h"

namespace tiga {

class Log;

// The speech thread waits for the sink, loads espeak-ng, starts it and picks the voice; the game's thread
// only queues. Everything it logs, it logs on the game's thread. Without a sink that can be heard,
// espeak-ng or a voice, it says so once and every text after is skipped.
class EspeakSpeech : public SpeechService, public StartsLate {
public:
    EspeakSpeech(Log& log, std::unique_ptr<SpeechSink> sink, EspeakLoad load = &EspeakApi::process);
    ~EspeakSpeech() override = default;  // the queue goes first: it silences the sink and joins

    // The voice for the locale, for the texts after it; a text spoken before Initialize uses "en-US".
    void Initialize(const std::string& locale) override;
    void Speak(const std::string& text) override;
    void Stop() override;

    void onFrame() override;  // logs what the speech thread ran into
    // Until the voice asked for last is chosen or known missing, then logs as onFrame does (tests).
    void waitUntilReady() override;

    static constexpr const char* defaultLocale = "en-US";

private:
    // On the speech thread.
    bool chooseVoice(const std::string& locale, std::stop_token quit, std::string& why);
    bool startOnce(std::stop_token quit, std::string& why);
    std::string say(const std::string& text, std::stop_token stop);

    void logProblems();

    Log& log_;
    std::unique_ptr<SpeechSink> sink_;
    EspeakLoad load_;
    // The speech thread's own.
    const EspeakApi* espeak_ = nullptr;
    bool silent_ = false;  // no sink or no espeak-ng: said once and never tried again
    std::optional<EspeakVoice> voice_;
    std::unique_ptr<SpeechQueue> queue_;  // last: its thread uses everything above
};

}  // namespace tiga
