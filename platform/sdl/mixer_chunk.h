// A sound in the mixer's own format, held together with the SDL_mixer chunk that plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sdl/mixer_api.h"

namespace tiga {

// The layout of samples: SDL's sample format, how many channels, frames a second.
struct AudioShape {
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 1;
    int rate = 0;

    static AudioShape ofMixer(const MixerApi& mixer);  // what the open device plays
};

class MixerChunk {
public:
    MixerChunk() = default;
    // Takes a chunk that SDL_mixer loaded and owns its samples itself (Mix_LoadWAV).
    MixerChunk(const MixerApi& mixer, Mix_Chunk* loaded) : chunk_(loaded, Free{&mixer}) {}
    MixerChunk(MixerChunk&&) = default;
    // The chunk goes before its samples, so no channel is left playing freed memory.
    MixerChunk& operator=(MixerChunk&& other) noexcept;

    // Samples of shape `from` turned into shape `to` by SDL's own converter; empty when SDL refuses.
    static MixerChunk converted(const MixerApi& mixer, const void* data, std::size_t bytes, AudioShape from,
                                AudioShape to);

    Mix_Chunk* get() const { return chunk_.get(); }
    explicit operator bool() const { return chunk_ != nullptr; }

private:
    struct Free {
        const MixerApi* mixer;  // null in an empty chunk, which never frees
        void operator()(Mix_Chunk* chunk) const { mixer->FreeChunk(chunk); }
    };
    // A quick-loaded chunk only points at its samples, so they live here; moving the vector keeps them in place.
    std::vector<Uint8> bytes_;
    std::unique_ptr<Mix_Chunk, Free> chunk_;  // after bytes_: freed before them
};

}  // namespace tiga
