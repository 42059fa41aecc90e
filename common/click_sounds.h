// Click sounds: the word game's plays when its button is pressed (and, if asked, when shown); the
// quiz's plays once at start at a random pitch, which the sound source keeps for what it plays next.
#pragma once

#include <string>

#include "platform/audio_source.h"
#include "platform/math.h"
#include "platform/type_info.h"

namespace tiga {

class KwilPlaySound : public Component {
    TIGA_COMPONENT(KwilPlaySound)
public:
    AudioClipRef sound;
    bool playOnStart = false;  // play whenever the object is shown
    bool playOnClick = true;   // kept for scenes that set it; the press always plays
    std::string soundSourceTag = "Sound";

    void PlaySound();
    void Start() override;
    void OnEnable() override;
    static void describe(TypeBuilder<KwilPlaySound>& t);
};

class ZuvoPlaySound : public Component {
    TIGA_COMPONENT(ZuvoPlaySound)
public:
    AudioClipRef sound;
    std::string soundSourceTag = "GameController";
    bool playOnStart = true;
    Vec2 pitchRange{0.9f, 1.1f};  // low, high: both ends may come up

    void Start() override;
    static void describe(TypeBuilder<ZuvoPlaySound>& t);

private:
    void PlaySound();
};

}  // namespace tiga
