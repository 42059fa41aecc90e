// Background music that carries on across scene loads: the object whose audio player plays it is kept,
// and a second one, made when a scene with music is entered again, removes itself.
#pragma once

#include <string>

#include "platform/object_ref_type.h"
#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

class MusicKeeper : public Component {
public:
    std::string musicTag = "Music";
    float instanceTime = 0;  // state; nothing changes it, so any other keeper makes a newcomer go

    void Awake() override;
    void Start() override;

protected:
    MusicKeeper() = default;
    template <class C>
    static void describeKeeper(TypeBuilder<C>& t) {
        t.field("musicTag", &MusicKeeper::musicTag).state("instanceTime", &MusicKeeper::instanceTime);
    }
};

class YemoGlobalMusic : public MusicKeeper {
    TIGA_COMPONENT(YemoGlobalMusic)
public:
    static void describe(TypeBuilder<YemoGlobalMusic>& t) { describeKeeper(t); }
};

class KwilGlobalMusic : public MusicKeeper {
    TIGA_COMPONENT(KwilGlobalMusic)
public:
    static void describe(TypeBuilder<KwilGlobalMusic>& t) { describeKeeper(t); }
};

class ZuvoGlobalMusic : public MusicKeeper {
    TIGA_COMPONENT(ZuvoGlobalMusic)
public:
    static void describe(TypeBuilder<ZuvoGlobalMusic>& t) { describeKeeper(t); }
};

// The loop a scene wants from the kept music: the menus a calm one, the games a livelier one. At the
// start the kept player (tagged `musicTag`, with a keeper) changes to `clip` when it plays another, and
// carries on untouched when it plays that already, so music flows on between scenes that share it.
// Its volume stays as the sound setting left it.
class SceneMusic : public Component {
    TIGA_COMPONENT(SceneMusic)
public:
    AudioClipRef clip;
    std::string musicTag = "Sound";

    void Start() override;

    static void describe(TypeBuilder<SceneMusic>& t) {
        t.field("clip", &SceneMusic::clip).field("musicTag", &SceneMusic::musicTag);
    }
};

}  // namespace tiga
