// Audio players.
#include "platform/audio_source.h"

namespace tiga {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
}

void registerAudioTypes() { TypeRegistry::global().ensure<AudioSource>(); }

}  // namespace tiga
