// The game's sound on SDL2_mixer: one-shots over each other, a channel of its own for each audio player.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/sdl/mixer_chunk.h"
#include "platform/services.h"

namespace tiga {

class Log;

class SdlSound : public SoundOutput {
public:
    explicit SdlSound(Log& log);
    // Halts every channel and frees every chunk before the device closes.
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the device once; false (logged once) when there is none, and every call after is a no-op.
    // Called on the game's thread; the speech thread only plays on what it opened.
    bool open();

    void playOneShot(const AudioClip& clip, float volume, float pitch) override;
    void play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stop(const void* source) override;
    void setVolume(const void* source, float volume) override;

    // Kept out of the one-shots and the players' channels, for speech alone.
    static constexpr int speechChannel = 0;
    // The channel a player owns from its play to its stop; -1 when none.
    int channelOf(const void* source) const;

private:
    enum class Device { Closed, Open, Missing };

    Mix_Chunk* chunkFor(const AudioClip& clip, float pitch);
    Mix_Chunk* loaded(const std::string& file);
    int freeChannel() const;
    void start(int channel, Mix_Chunk* chunk, float volume, bool loop);

    Log& log_;
    Device device_ = Device::Closed;
    std::map<std::string, MixerChunk> clips_;                  // by file; empty when it did not load
    std::map<std::pair<std::string, int>, MixerChunk> pitched_;  // by file and pitch in hundredths
    std::map<const void*, int> channels_;                      // each player's own channel
};

}  // namespace tiga
