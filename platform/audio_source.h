// An audio player: one-shot clips over each other, one clip of its own (looped music), volume and pitch.
#pragma once

#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

class SoundOutput;

class AudioSource : public Component {
    TIGA_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1;  // scripts may write it directly: the next Update applies it to the playing clip
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;

    // A clip over whatever plays, at this player's volume (times the scale) and pitch; no clip, no sound.
    void PlayOneShot(AudioClipRef oneShot);
    void PlayOneShot(AudioClipRef oneShot, float volumeScale);
    // Starts this player's own clip from the beginning (looped if `loop`).
    void Play();
    void Stop();
    // From Play until Stop, or until a clip that does not loop has run its length in game time.
    bool isPlaying() const;
    void SetVolume(float v);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    static void describe(TypeBuilder<AudioSource>& t);

private:
    SoundOutput* output() const;

    bool started_ = false;  // Play sent to the output and no Stop since
    bool startedLooping_ = false;
    bool awakePlayed_ = false;
    double startedAt_ = 0;
    float startedLength_ = 0;
    float appliedVolume_ = 1;
};

void registerAudioTypes();

}  // namespace tiga
