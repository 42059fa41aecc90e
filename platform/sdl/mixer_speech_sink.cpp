// Spoken samples converted to the device's format and played on the speech channel until done or stopped.
#include "platform/sdl/mixer_speech_sink.h"

#include <chrono>
#include <thread>

#include "platform/sdl/mixer_chunk.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {

bool MixerSpeechSink::ready() { return sound_.open(); }

void MixerSpeechSink::play(std::vector<int16_t> samples, int rate, std::stop_token stop) {
    AudioShape spoken{AUDIO_S16SYS, 1, rate};
    MixerChunk chunk =
        MixerChunk::converted(samples.data(), samples.size() * sizeof(int16_t), spoken, AudioShape::ofMixer());
    constexpr int channel = SdlSound::speechChannel;
    if (!chunk || stop.stop_requested() || Mix_PlayChannel(channel, chunk.get(), 0) < 0) return;
    // SDL_mixer tells the end of a channel only through a process-wide callback, so the speech thread looks.
    while (Mix_Playing(channel) && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Mix_HaltChannel(channel);
}

}  // namespace tiga
