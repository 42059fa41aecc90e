// Where spoken samples go to be heard: the mixer in the game, a fake in tests.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

namespace tiga {

class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // On the speech thread, before the first text: waits until the sink can be heard (true) or never will
    // (false); false too as soon as `stop` is requested.
    virtual bool waitUntilReady(std::stop_token stop) = 0;
    // On the speech thread: plays mono 16-bit samples made at `rate` frames a second, and returns once
    // they have been heard or as soon as `stop` is requested, having silenced them.
    virtual void play(std::vector<int16_t> samples, int rate, std::stop_token stop) = 0;
};

}  // namespace tiga
