// Speech heard through the sound output: the samples on the mixer's channel kept for speech.
#pragma once

#include "platform/sdl/speech_sink.h"

namespace tiga {

class SdlSound;

// Must go before the SdlSound it plays on: the speech thread uses the device until it is joined.
class MixerSpeechSink : public SpeechSink {
public:
    explicit MixerSpeechSink(SdlSound& sound) : sound_(sound) {}
    bool ready() override;  // opens the sound device if the game has not yet
    void play(std::vector<int16_t> samples, int rate, std::stop_token stop) override;

private:
    SdlSound& sound_;
};

}  // namespace tiga
