// The sound button: switches an audio player's volume between on and off, shows which by its
// transparency (and, given an `offSprite`, by a crossed-out picture), and remembers the choice in the
// preference store for every game.
#pragma once

#include <string>

#include "platform/object_ref_type.h"
#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

class SoundToggle : public Component {
public:
    // ---- settings
    std::string soundObjectTag;
    Ref<GameObject> soundObject;  // found by `soundObjectTag` when the scene leaves it empty
    std::string playerPref = "SoundVolume";
    float volumeOn = 1;
    float volumeOff = 0;
    SpriteRef offSprite;  // the button's picture while the sound is not on; none: the picture stays

    // ---- state
    float currentState = 1;

    // Stores the volume, tints the button (opaque only when exactly on), shows the on or off picture and
    // sets the player's volume.
    void SetSound();
    // Off when exactly on, on otherwise.
    void ToggleSound();
    // Starts the sound object's player.
    void StartSound();

    void Awake() override;

protected:
    explicit SoundToggle(std::string defaultTag) : soundObjectTag(std::move(defaultTag)) {}
    template <class C>
    static void describeToggle(TypeBuilder<C>& t) {
        using S = SoundToggle;
        t.field("soundObjectTag", &S::soundObjectTag).field("soundObject", &S::soundObject);
        t.field("playerPref", &S::playerPref).state("currentState", &S::currentState);
        t.field("volumeOn", &S::volumeOn).field("volumeOff", &S::volumeOff).field("offSprite", &S::offSprite);
    }
    template <class C>
    static void describePressable(TypeBuilder<C>& t) {
        describeToggle(t);
        t.op("SetSound", &S::SetSound).op("ToggleSound", &S::ToggleSound).op("StartSound", &S::StartSound);
    }

private:
    using S = SoundToggle;
    void findSoundObject();
    SpriteRef onSprite_;  // the button's own picture, shown while the sound is on
};

class YemoToggleSound : public SoundToggle {
    TIGA_COMPONENT(YemoToggleSound)
public:
    YemoToggleSound() : SoundToggle("Sound") {}
    static void describe(TypeBuilder<YemoToggleSound>& t) { describePressable(t); }
};

class KwilToggleSound : public SoundToggle {
    TIGA_COMPONENT(KwilToggleSound)
public:
    KwilToggleSound() : SoundToggle("Sound") {}
    static void describe(TypeBuilder<KwilToggleSound>& t) { describePressable(t); }
};

// The quiz's toggle offers no operations to buttons: it applies the stored volume when it is made.
class ZuvoToggleSound : public SoundToggle {
    TIGA_COMPONENT(ZuvoToggleSound)
public:
    ZuvoToggleSound() : SoundToggle("GameController") {}
    static void describe(TypeBuilder<ZuvoToggleSound>& t) { describeToggle(t); }
};

}  // namespace tiga
