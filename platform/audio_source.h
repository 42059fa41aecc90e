// An audio player: one-shot clips over each other, one clip of its own (looped music), volume and pitch.
#pragma once

#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

class AudioSource : public Component {
    TIGA_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    static void describe(TypeBuilder<AudioSource>& t);
};

void registerAudioTypes();

}  // namespace tiga
