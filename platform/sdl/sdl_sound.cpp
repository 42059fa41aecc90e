// Sound on SDL2_mixer: the device, the channels players own, clips cached per file and per pitch, and
// what was asked for while the library loaded.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/library_messages.h"
#include "platform/sdl/sdl_error.h"

namespace tiga {

namespace {

// Enough for a burst of one-shots over a few looping players. The count never changes once open:
// the speech thread reads its channel while the game plays, and a reallocation would pull the array from under it.
constexpr int channelCount = 32;
// The game's own sounds and espeak-ng's voices are mono at 22050 Hz: a device of that shape takes them as
// they are, where resampling the menu's music loop to 44.1 kHz stereo as it loaded took longer than the
// whole start to the first frame, and kept four times the memory. The system's mixer spreads the one
// channel to every speaker; sounds of another shape are converted as they load.
constexpr int kDeviceRate = 22050, kDeviceChannels = 1;
constexpr int freeGroup = 1;   // channels any one-shot or new player may take
constexpr int ownedGroup = 2;  // channels a player holds until it stops
// Pitch in hundredths, within what a resampled clip can sensibly stretch to.
constexpr int lowestPitch = 10, highestPitch = 1000, unchangedPitch = 100;
// What waits for the device: a burst of one-shots could not all be heard at once anyway.
constexpr std::size_t waitingLimit = 32;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int hundredths(float pitch) {
    if (!std::isfinite(pitch)) return unchangedPitch;
    return static_cast<int>(std::clamp(std::lround(pitch * 100), long{lowestPitch}, long{highestPitch}));
}

}  // namespace

SdlSound::SdlSound(Log& log, MixerLoad load) : log_(log), loader_(std::move(load)) {}

SdlSound::~SdlSound() {
    if (device_ != Device::Open) return;
    mixer_->HaltChannel(-1);
    pitched_.clear();
    clips_.clear();
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::startLoading() { loader_.start(); }

void SdlSound::update() {
    if (device_ != Device::Waiting || !loader_.done()) return;
    if (!loader_.api()) {
        log_.Warning("no sound: " + loader_.why());
        settle(Device::Missing);
        return;
    }
    settle(openDevice(*loader_.api()) ? Device::Open : Device::Missing);
}

bool SdlSound::waitUntilReady() {
    loader_.start();
    loader_.wait();
    update();
    return device_ == Device::Open;
}

void SdlSound::whenSettled(Settled listener) {
    settled_ = std::move(listener);
    if (settled_ && device_ != Device::Waiting) settled_(mixer_);
}

bool SdlSound::openDevice(const MixerApi& mixer) {
    // The sound library's own lines go to the log as info, before the one line that says it for us.
    auto logLibraryMessages = [&] {
        for (std::string& line : takeLibraryMessages()) log_.Info(std::move(line));
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLibraryMessages();
        log_.Warning(sdlError("no sound: the audio system did not start"));
        return false;
    }
    if (mixer.OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, 1024) != 0) {
        logLibraryMessages();
        log_.Warning(sdlError("no sound: the sound device did not open"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.AllocateChannels(channelCount);
    mixer.ReserveChannels(speechChannel + 1);
    mixer.GroupChannels(speechChannel + 1, channelCount - 1, freeGroup);
    mixer_ = &mixer;
    return true;
}

void SdlSound::settle(Device device) {
    device_ = device;
    for (const Request& request : std::exchange(waiting_, {})) replay(request);
    if (settled_) settled_(mixer_);
}

void SdlSound::keep(Request request) {
    if (device_ == Device::Missing) return;
    // A player's newer volume makes its older one moot, and a newer play both its older play and volume.
    if (request.source)
        std::erase_if(waiting_, [&](const Request& older) {
            return older.source == request.source && (older.kind == request.kind || request.kind == Request::Play);
        });
    waiting_.push_back(std::move(request));
    if (waiting_.size() <= waitingLimit) return;
    // Too many: the oldest one-shot gives way, a player's play only when nothing else is left to drop.
    auto isOneShot = [](const Request& r) { return r.kind == Request::OneShot; };
    auto oneShot = std::find_if(waiting_.begin(), waiting_.end(), isOneShot);
    waiting_.erase(oneShot != waiting_.end() ? oneShot : waiting_.begin());
}

void SdlSound::replay(const Request& request) {
    switch (request.kind) {
        case Request::OneShot: playOneShot(request.clip, request.volume, request.pitch); break;
        case Request::Play: play(request.source, request.clip, request.volume, request.pitch, request.loop); break;
        case Request::Volume: setVolume(request.source, request.volume); break;
    }
}

void SdlSound::playOneShot(const AudioClip& clip, float volume, float pitch) {
    if (device_ != Device::Open) return keep({Request::OneShot, nullptr, clip, volume, pitch, false});
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    int channel = chunk ? freeChannel() : -1;
    if (channel >= 0) start(channel, chunk, volume, false);
}

void SdlSound::play(const void* source, const AudioClip& clip, float volume, float pitch, bool loop) {
    if (device_ != Device::Open) return keep({Request::Play, source, clip, volume, pitch, loop});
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
        mixer_->GroupChannel(channel, ownedGroup);
        channels_[source] = channel;
    }
    start(channel, chunk, volume, loop);
}

void SdlSound::stop(const void* source) {
    if (device_ != Device::Open) {
        // Nothing of it plays yet: its waiting play and volume are all there is to stop.
        std::erase_if(waiting_, [&](const Request& r) { return r.source == source; });
        return;
    }
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    mixer_->HaltChannel(it->second);
    mixer_->GroupChannel(it->second, freeGroup);
    channels_.erase(it);
}

void SdlSound::setVolume(const void* source, float volume) {
    if (device_ != Device::Open) return keep({Request::Volume, source, {}, volume, 1, false});
    int channel = channelOf(source);
    if (channel >= 0) mixer_->Volume(channel, mixerVolume(volume));
}

int SdlSound::channelOf(const void* source) const {
    auto it = channels_.find(source);
    return it == channels_.end() ? -1 : it->second;
}

Mix_Chunk* SdlSound::chunkFor(const AudioClip& clip, float pitch) {
    if (clip.missing) return nullptr;  // said once, when its scene was read
    const std::string file = clip.file.string();
    Mix_Chunk* original = loaded(file);
    int key = hundredths(pitch);
    if (!original || key == unchangedPitch) return original;
    auto [it, added] = pitched_.try_emplace({file, key});
    if (added) {
        // Played at a faster rate than it was made for, the clip comes out shorter and higher.
        AudioShape device = AudioShape::ofMixer(*mixer_), faster = device;
        faster.rate = static_cast<int>(std::lround(device.rate * (key / 100.0)));
        it->second = MixerChunk::converted(*mixer_, original->abuf, original->alen, faster, device);
    }
    return it->second ? it->second.get() : original;
}

Mix_Chunk* SdlSound::loaded(const std::string& file) {
    auto [it, added] = clips_.try_emplace(file);
    if (added) {
        it->second = MixerChunk(*mixer_, mixer_->LoadWAV(file.c_str()));
        if (!it->second) log_.Warning(sdlError("sound " + file + " did not load"));
    }
    return it->second.get();
}

int SdlSound::freeChannel() const {
    int channel = mixer_->GroupAvailable(freeGroup);
    // All busy: the one-shot that has played longest gives way.
    return channel >= 0 ? channel : mixer_->GroupOldest(freeGroup);
}

void SdlSound::start(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    mixer_->Volume(channel, mixerVolume(volume));
    mixer_->PlayChannel(channel, chunk, loop ? -1 : 0);
}

}  // namespace tiga
