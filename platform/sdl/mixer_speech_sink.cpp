// Spoken samples converted to the device's format and played on the speech channel until done or stopped.
#include "platform/sdl/mixer_speech_sink.h"

#include <chrono>
#include <thread>

#include "platform/sdl/mixer_chunk.h"
#include "platform/sdl/sdl_sound.h"

namespace tiga {

MixerSpeechSink::MixerSpeechSink(SdlSound& sound) : sound_(sound) {
    sound_.whenSettled([this](const MixerApi* mixer) {
        {
            std::lock_guard lock(mutex_);
            known_ = true;
            mixer_ = mixer;
        }
        settled_.notify_all();
    });
}

MixerSpeechSink::~MixerSpeechSink() { sound_.whenSettled(nullptr); }

bool MixerSpeechSink::waitUntilReady(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, stop, [this] { return known_; });
    return mixer_ != nullptr;
}

void MixerSpeechSink::play(std::vector<int16_t> samples, int rate, std::stop_token stop) {
    if (!mixer_) return;  // only after waitUntilReady said there is a device
    const MixerApi& mixer = *mixer_;
    AudioShape spoken{AUDIO_S16SYS, 1, rate};
    MixerChunk chunk = MixerChunk::converted(mixer, samples.data(), samples.size() * sizeof(int16_t), spoken,
                                             AudioShape::ofMixer(mixer));
    constexpr int channel = SdlSound::speechChannel;
    if (!chunk || stop.stop_requested() || mixer.PlayChannel(channel, chunk.get(), 0) < 0) return;
    // SDL_mixer tells the end of a channel only through a process-wide callback, so the speech thread looks.
    while (mixer.Playing(channel) && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mixer.HaltChannel(channel);
}

}  // namespace tiga
