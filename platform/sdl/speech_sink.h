// Where spoken samples go to be heard: the mixer in the game, a fake in tests.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

namespace tiga {

class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // On the game's thread, before the first text: whether anything can be heard at all.
    virtual bool ready() = 0;
    // On the speech thread: plays mono 16-bit samples made at `rate` frames a second, and returns once
    // they have been heard or as soon as `stop` is requested, having silenced them.
    virtual void play(std::vector<int16_t> samples, int rate, std::stop_token stop) = 0;
};

}  // namespace tiga
