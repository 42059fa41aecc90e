// Click sounds.
#include "common/click_sounds.h"

#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

// Both components look up their sound source by tag at each play rather than keeping it, and do
// nothing when the tag is empty or no clip is set. One plays from a button listener or on being
// enabled, the other from its start.
void KwilPlaySound::describe(TypeBuilder<KwilPlaySound>& t) {
    using P = KwilPlaySound;
    t.field("sound", &P::sound).field("playOnStart", &P::playOnStart).field("playOnClick", &P::playOnClick);
    t.field("soundSourceTag", &P::soundSourceTag).op("PlaySound", &P::PlaySound);
}

void KwilPlaySound::Start() {
    // Only a button on this same object is hooked; without one, the sound comes from OnEnable or a
    // direct call.
    if (auto* button = gameObject().GetComponent<Button>()) button->onClick.AddListener([this] { PlaySound(); });
}

void KwilPlaySound::OnEnable() {
    if (playOnStart) PlaySound();
}

void KwilPlaySound::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    playSound(engine().FindWithTag(soundSourceTag), sound);
}

void ZuvoPlaySound::describe(TypeBuilder<ZuvoPlaySound>& t) {
    using P = ZuvoPlaySound;
    t.field("sound", &P::sound).field("soundSourceTag", &P::soundSourceTag).field("playOnStart", &P::playOnStart);
    t.field("pitchRange", &P::pitchRange);
}

void ZuvoPlaySound::Start() {
    if (playOnStart) PlaySound();
}

void ZuvoPlaySound::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    GameObject* source = engine().FindWithTag(soundSourceTag);
    // No tagged object, or one without an AudioSource, means silence.
    auto* audio = source ? source->GetComponent<AudioSource>() : nullptr;
    if (!audio) return;
    // Set before the clip starts, so that this play already has the new pitch.
    audio->pitch = engine().random().Range(pitchRange.x, pitchRange.y);
    audio->PlayOneShot(sound);
}

}  // namespace tiga
