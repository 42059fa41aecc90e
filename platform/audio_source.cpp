// Audio players: what they ask of the sound output and when.
#include "platform/audio_source.h"

#include "platform/engine.h"

namespace tiga {

// Passes a clip and its settings to the sound output, and does nothing there when the engine has
// none. Play hands over this object's address, by which Stop and SetVolume later name the sound,
// and notes the start so that isPlaying can answer from the engine's clock without asking the
// output.
void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
    t.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop).op("SetVolume", &AudioSource::SetVolume);
}

SoundOutput* AudioSource::output() const { return engine().services().sound.get(); }

void AudioSource::PlayOneShot(AudioClipRef oneShot) { PlayOneShot(std::move(oneShot), 1.0f); }

// Multiplies the scale by the source's volume: 0.5 of 0.5 plays at 0.25. One-shots leave started_
// alone, so isPlaying does not count them.
void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    SoundOutput* out = output();
    if (oneShot && out) out->playOneShot(*oneShot, volume * volumeScale, pitch);
}

void AudioSource::Play() {
    SoundOutput* out = output();
    if (!clip || !out) return;
    out->play(this, *clip, volume, pitch, loop);
    started_ = true;
    // Noted at the start, so that changing `loop` or `clip` later does not alter what isPlaying
    // says about this sound.
    startedLooping_ = loop;
    startedAt_ = engine().time().time;
    startedLength_ = clip->length;
    appliedVolume_ = volume;
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    if (SoundOutput* out = output()) out->stop(this);
}

bool AudioSource::isPlaying() const {
    if (!started_) return false;
    // A clip whose length is unknown (0) is taken to play until stopped.
    if (startedLooping_ || startedLength_ <= 0) return true;
    return engine().time().time - startedAt_ < startedLength_;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    appliedVolume_ = v;
    if (SoundOutput* out = output()) out->setVolume(this, v);
}

void AudioSource::OnEnable() {
    if (awakePlayed_) return;
    // Set even when nothing plays, so a clip assigned later does not start when the object is
    // shown again.
    awakePlayed_ = true;
    appliedVolume_ = volume;
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    // Catches changes made straight to the field, which bypass SetVolume.
    if (volume != appliedVolume_) SetVolume(volume);
}

void registerAudioTypes() { TypeRegistry::global().ensure<AudioSource>(); }

}  // namespace tiga
