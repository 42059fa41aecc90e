// Speech heard through the sound output: the samples on the mixer's channel kept for speech.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/sdl/speech_sink.h"

namespace tiga {

class SdlSound;
struct MixerApi;

// Must go before the SdlSound it plays on: the speech thread uses the device until it is joined.
class MixerSpeechSink : public SpeechSink {
public:
    explicit MixerSpeechSink(SdlSound& sound);
    ~MixerSpeechSink() override;
    MixerSpeechSink(const MixerSpeechSink&) = delete;
    MixerSpeechSink& operator=(const MixerSpeechSink&) = delete;

    // Waits for the game's thread to open the sound device, or to find there is none.
    bool waitUntilReady(std::stop_token stop) override;
    void play(std::vector<int16_t> samples, int rate, std::stop_token stop) override;

private:
    SdlSound& sound_;
    std::mutex mutex_;
    std::condition_variable_any settled_;
    bool known_ = false;
    const MixerApi* mixer_ = nullptr;  // once known: the open device's, or none
};

}  // namespace tiga
