// The game's sound on SDL2_mixer: one-shots over each other, a channel of its own for each audio player.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/resources.h"
#include "platform/sdl/mixer_api.h"
#include "platform/sdl/mixer_chunk.h"
#include "platform/services.h"

namespace tiga {

class Log;

// Everything runs on the game's thread but the loading of SDL2_mixer, and the speech thread's plays on
// its own channel. Until the device opens, what is asked for waits and is played then.
class SdlSound : public SoundOutput {
public:
    explicit SdlSound(Log& log, MixerLoad load = &MixerApi::process);
    // Halts every channel and frees every chunk before the device closes; waits for a loader still at work.
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Loads SDL2_mixer on a thread of its own; the first call only.
    void startLoading();
    // Each frame: once the library is loaded, opens the device and plays what waited for it; when it is
    // missing, or there is no device, says so once and drops what waited. Otherwise next to free.
    void update();
    // Starts loading if need be, waits for it and opens the device: whether it is open (tests).
    bool waitUntilReady();

    // Called on the game's thread once the device is open (with the table the speech thread may play
    // through) or will never be (null); at once when that is known already. One listener, the speech's.
    using Settled = std::function<void(const MixerApi* mixer)>;
    void whenSettled(Settled listener);

    void playOneShot(const AudioClip& clip, float volume, float pitch) override;
    void play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stop(const void* source) override;
    void setVolume(const void* source, float volume) override;

    // Kept out of the one-shots and the players' channels, for speech alone.
    static constexpr int speechChannel = 0;
    // The channel a player owns from its play to its stop; -1 when none.
    int channelOf(const void* source) const;

private:
    enum class Device { Waiting, Open, Missing };
    // A call made before the device opened.
    struct Request {
        enum Kind { OneShot, Play, Volume } kind;
        const void* source;
        AudioClip clip;
        float volume, pitch;
        bool loop;
    };

    bool openDevice(const MixerApi& mixer);
    void settle(Device device);
    void keep(Request request);
    void replay(const Request& request);
    Mix_Chunk* chunkFor(const AudioClip& clip, float pitch);
    Mix_Chunk* loaded(const std::string& file);
    int freeChannel() const;
    void start(int channel, Mix_Chunk* chunk, float volume, bool loop);

    Log& log_;
    Device device_ = Device::Waiting;
    const MixerApi* mixer_ = nullptr;  // once open
    std::deque<Request> waiting_;
    Settled settled_;
    std::map<std::string, MixerChunk> clips_;                  // by file; empty when it did not load
    std::map<std::pair<std::string, int>, MixerChunk> pitched_;  // by file and pitch in hundredths
    std::map<const void*, int> channels_;                      // each player's own channel
    MixerLoader loader_;
};

}  // namespace tiga
