// The scene loader of every game: load a scene, reload the level or open a web address after a short
// delay of game time, with a sound; from a level, go back to the menu it was opened from or on to that
// menu's next level (common/level_trail.h). The three games' copies differ in where they find their
// sound source, and only the quiz's can quit the app or open its review page.
#pragma once

#include <string>

#include "platform/audio_source.h"
#include "platform/routine.h"
#include "platform/object_ref_type.h"
#include "platform/type_info.h"

namespace tiga {

class SceneLoader : public Component {
public:
    // ---- settings
    float loadDelay = 1;
    std::string urlName;
    std::string levelName;
    AudioClipRef soundLoad;
    std::string soundSourceTag;
    Ref<GameObject> soundSource;  // found by `soundSourceTag` at start when the scene leaves it empty

    // ---- state
    Ref<GameObject> gameController;

    void LoadURL();
    // Loads `levelName`; from a menu's list of levels, it also remembers where the level came from.
    void LoadLevel();
    void RestartLevel();
    void StartGame();
    // The menu the running level was opened from; `levelName` (the game's own menu) when it was
    // started on its own.
    void LoadMenu();
    // The next level of that menu, when the menu opens it; nothing otherwise.
    void LoadNext();

    void Start() override;

protected:
    explicit SceneLoader(std::string defaultSoundSourceTag) : soundSourceTag(std::move(defaultSoundSourceTag)) {}

    template <class C>
    static void describeLoader(TypeBuilder<C>& t) {
        using L = SceneLoader;
        t.field("loadDelay", &L::loadDelay).field("urlName", &L::urlName).field("levelName", &L::levelName);
        t.field("soundLoad", &L::soundLoad).field("soundSourceTag", &L::soundSourceTag).field("soundSource", &L::soundSource);
        t.state("gameController", &L::gameController);
        t.op("LoadURL", &L::LoadURL).op("LoadLevel", &L::LoadLevel).op("RestartLevel", &L::RestartLevel);
        t.op("StartGame", &L::StartGame).op("LoadMenu", &L::LoadMenu).op("LoadNext", &L::LoadNext);
    }

private:
    enum class Then { Load, LoadNext, Open };
    void findSoundSource();
    // Time runs again at once (the request may come from a paused game), the sound plays, and after
    // `loadDelay` seconds the scene loads or the address opens. Each request waits on its own.
    void request(Then then, std::string what);
    Routine afterDelay(Then then, std::string what);
};

class YemoLoadLevel : public SceneLoader {
    TIGA_COMPONENT(YemoLoadLevel)
public:
    YemoLoadLevel() : SceneLoader("Sound") {}
    static void describe(TypeBuilder<YemoLoadLevel>& t) { describeLoader(t); }
};

class KwilLoadLevel : public SceneLoader {
    TIGA_COMPONENT(KwilLoadLevel)
public:
    KwilLoadLevel() : SceneLoader("Sound") {}
    static void describe(TypeBuilder<KwilLoadLevel>& t) { describeLoader(t); }
};

class ZuvoLoadLevel : public SceneLoader {
    TIGA_COMPONENT(ZuvoLoadLevel)
public:
    ZuvoLoadLevel() : SceneLoader("GameController") {}
    // Quits the app at once.
    void ExitGame();
    // The review page: opened as `LoadURL` opens its address.
    void Review() { LoadURL(); }
    static void describe(TypeBuilder<ZuvoLoadLevel>& t) {
        describeLoader(t);
        t.op("ExitGame", &ZuvoLoadLevel::ExitGame).op("Review", &ZuvoLoadLevel::Review);
    }
};

}  // namespace tiga
