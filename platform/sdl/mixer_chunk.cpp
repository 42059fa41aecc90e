// Sound converted with SDL's audio stream into chunks the mixer plays.
#include "platform/sdl/mixer_chunk.h"

#include <algorithm>

namespace tiga {

// Asks the open mixer for its output shape; QuerySpec returns 0 when no device is open, and the
// result is then a default AudioShape.
AudioShape AudioShape::ofMixer(const MixerApi& mixer) {
    AudioShape shape;
    Uint16 format = 0;
    if (mixer.QuerySpec(&shape.rate, &format, &shape.channels) == 0) return {};
    shape.format = format;
    return shape;
}

namespace {

// SDL_AudioCVT rather than an audio stream: the stream keeps back the resampler's last frames even when flushed.
std::vector<Uint8> convert(const void* data, std::size_t bytes, AudioShape from, AudioShape to) {
    SDL_AudioCVT cvt;
    // Only a negative result is a failure: 0 means the shapes already match, and the bytes then
    // pass through unchanged.
    if (SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                          static_cast<Uint8>(to.channels), to.rate) < 0)
        return {};
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes with a
    // len_mult of 2 take 2000.
    std::vector<Uint8> out(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::copy_n(static_cast<const Uint8*>(data), bytes, out.begin());
    cvt.buf = out.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    out.shrink_to_fit();
    return out;
}

}  // namespace

MixerChunk& MixerChunk::operator=(MixerChunk&& other) noexcept {
    if (this == &other) return *this;
    // The old chunk goes first, while the samples it points into still exist.
    chunk_.reset();
    bytes_ = std::move(other.bytes_);
    chunk_ = std::move(other.chunk_);
    return *this;
}

MixerChunk MixerChunk::converted(const MixerApi& mixer, const void* data, std::size_t bytes, AudioShape from,
                                 AudioShape to) {
    MixerChunk chunk;
    chunk.bytes_ = convert(data, bytes, from, to);
    if (chunk.bytes_.empty()) return {};
    // QuickLoad_RAW copies no samples, so bytes_ must stay unchanged as long as the chunk lives.
    Mix_Chunk* quick = mixer.QuickLoad_RAW(chunk.bytes_.data(), static_cast<Uint32>(chunk.bytes_.size()));
    chunk.chunk_ = std::unique_ptr<Mix_Chunk, Free>(quick, Free{&mixer});
    return chunk;
}

}  // namespace tiga
