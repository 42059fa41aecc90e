// The sound on/off button.
#include "common/sound_toggle.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

// Holds the volume in `currentState` and pushes it outward: `Awake` picks the first value,
// `ToggleSound` flips it, and both end in `SetSound`, which brings the preference, the button's
// look and the player into line.
void SoundToggle::findSoundObject() {
    if (soundObject || soundObjectTag.empty()) return;
    if (GameObject* found = engine().FindWithTag(soundObjectTag)) soundObject = found;
}

void SoundToggle::Awake() {
    findSoundObject();
    // Taken before `SetSound` below, which may already put `offSprite` in its place.
    if (auto* image = gameObject().GetComponent<Image>()) onSprite_ = image->sprite;
    Preferences& prefs = engine().prefs();
    // A stored choice wins over the player's own volume; with neither, `currentState` keeps its
    // initial value.
    if (prefs.HasKey(playerPref))
        currentState = prefs.GetFloat(playerPref);
    else if (GameObject* object = soundObject.get())
        if (auto* audio = object->GetComponent<AudioSource>()) currentState = audio->volume;
    SetSound();
}

void SoundToggle::SetSound() {
    findSoundObject();
    engine().prefs().SetFloat(playerPref, currentState);
    if (auto* image = gameObject().GetComponent<Image>()) {
        Color tint = image->materialColor;
        tint.a = currentState == volumeOn ? 1.0f : 0.5f;
        image->color = tint;
        if (offSprite) image->sprite = currentState == volumeOn ? onSprite_ : offSprite;
    }
    if (GameObject* object = soundObject.get())
        if (auto* audio = object->GetComponent<AudioSource>()) audio->SetVolume(currentState);
}

void SoundToggle::ToggleSound() {
    // A volume in between counts as not on: with 1 and 0 as the settings, a stored 0.7 goes to 1,
    // then to 0.
    currentState = currentState == volumeOn ? volumeOff : volumeOn;
    SetSound();
}

void SoundToggle::StartSound() {
    if (GameObject* object = soundObject.get())
        if (auto* audio = object->GetComponent<AudioSource>()) audio->Play();
}

}  // namespace tiga
