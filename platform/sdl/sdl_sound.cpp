// Sound on SDL2_mixer: the device, the channels players own, clips cached per file and per pitch.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_error.h"

namespace tiga {

namespace {

// Enough for a burst of one-shots over a few looping players. The count never changes once open:
// the speech thread reads its channel while the game plays, and a reallocation would pull the array from under it.
constexpr int channelCount = 32;
constexpr int freeGroup = 1;   // channels any one-shot or new player may take
constexpr int ownedGroup = 2;  // channels a player holds until it stops
// Pitch in hundredths, within what a resampled clip can sensibly stretch to.
constexpr int lowestPitch = 10, highestPitch = 1000, unchangedPitch = 100;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int hundredths(float pitch) {
    if (!std::isfinite(pitch)) return unchangedPitch;
    return static_cast<int>(std::clamp(std::lround(pitch * 100), long{lowestPitch}, long{highestPitch}));
}

}  // namespace

SdlSound::SdlSound(Log& log) : log_(log) {}

SdlSound::~SdlSound() {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    pitched_.clear();
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::open() {
    if (device_ != Device::Closed) return device_ == Device::Open;
    device_ = Device::Missing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Warning(sdlError("no sound: the audio system did not start"));
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.Warning(sdlError("no sound: the sound device did not open"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channelCount);
    Mix_ReserveChannels(speechChannel + 1);
    Mix_GroupChannels(speechChannel + 1, channelCount - 1, freeGroup);
    device_ = Device::Open;
    return true;
}

void SdlSound::playOneShot(const AudioClip& clip, float volume, float pitch) {
    if (!open()) return;
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    int channel = chunk ? freeChannel() : -1;
    if (channel >= 0) start(channel, chunk, volume, false);
}

void SdlSound::play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!open()) return;
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    if (!chunk) {
        // The player asked for something else: what it played before ends even though the new clip is missing.
        stop(source);
        return;
    }
    int channel = channelOf(source);
    if (channel < 0) {
        channel = freeChannel();
        if (channel < 0) return;
        Mix_GroupChannel(channel, ownedGroup);
        channels_[source] = channel;
    }
    start(channel, chunk, volume, loop);
}

void SdlSound::stop(const void* source) {
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    Mix_GroupChannel(it->second, freeGroup);
    channels_.erase(it);
}

void SdlSound::setVolume(const void* source, float volume) {
    int channel = channelOf(source);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

int SdlSound::channelOf(const void* source) const {
    auto it = channels_.find(source);
    return it == channels_.end() ? -1 : it->second;
}

Mix_Chunk* SdlSound::chunkFor(const AudioClip& clip, float pitch) {
    const std::string file = clip.file.string();
    Mix_Chunk* original = loaded(file);
    int key = hundredths(pitch);
    if (!original || key == unchangedPitch) return original;
    auto [it, added] = pitched_.try_emplace({file, key});
    if (added) {
        // Played at a faster rate than it was made for, the clip comes out shorter and higher.
        AudioShape device = AudioShape::ofMixer(), faster = device;
        faster.rate = static_cast<int>(std::lround(device.rate * (key / 100.0)));
        it->second = MixerChunk::converted(original->abuf, original->alen, faster, device);
    }
    return it->second ? it->second.get() : original;
}

Mix_Chunk* SdlSound::loaded(const std::string& file) {
    auto [it, added] = clips_.try_emplace(file);
    if (added) {
        it->second = MixerChunk(Mix_LoadWAV(file.c_str()));
        if (!it->second) log_.Warning(sdlError("sound " + file + " did not load"));
    }
    return it->second.get();
}

int SdlSound::freeChannel() const {
    int channel = Mix_GroupAvailable(freeGroup);
    // All busy: the one-shot that has played longest gives way.
    return channel >= 0 ? channel : Mix_GroupOldest(freeGroup);
}

void SdlSound::start(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

}  // namespace tiga
