// Loading and opening after a delay, with a sound.
#include "common/scene_loader.h"

#include "common/level_trail.h"
#include "common/scene_steps.h"
#include "platform/engine.h"

namespace tiga {

void SceneLoader::Start() {
    if (GameObject* controller = engine().FindWithTag("GameController")) gameController = controller;
    findSoundSource();
}

void SceneLoader::findSoundSource() {
    if (!soundSource)
        if (GameObject* source = engine().FindWithTag(soundSourceTag)) soundSource = source;
}

void SceneLoader::LoadLevel() {
    recordLevelChoice(engine(), gameObject(), levelName);
    request(Then::Load, levelName);
}

void SceneLoader::LoadMenu() { request(Then::Load, menuOfLevel(engine(), levelName)); }

void SceneLoader::LoadNext() {
    std::string next = nextLevel(engine());
    if (!next.empty()) request(Then::LoadNext, std::move(next));
}

void SceneLoader::RestartLevel() { request(Then::Load, engine().activeSceneName()); }

void SceneLoader::LoadURL() { request(Then::Open, urlName); }

void SceneLoader::StartGame() {
    // The quiz has an operation of that name; the other games have none, and nothing happens.
    if (GameObject* controller = gameController.get()) controller->SendMessage("StartGame");
}

void ZuvoLoadLevel::ExitGame() { engine().Quit(); }

void SceneLoader::request(Then then, std::string what) {
    // A button on a screen shown this very frame is pressed before its loader's Start.
    findSoundSource();
    engine().setTimeScale(1);
    playSound(soundSource.get(), soundLoad);
    afterDelay(then, std::move(what));
}

Routine SceneLoader::afterDelay(Then then, std::string what) {
    co_await Seconds{loadDelay};
    if (then == Then::Open) {
        openAddress(engine(), what);
        co_return;
    }
    // The next level is still the menu's own: the trail leads on from there, back to the same menu.
    if (then == Then::LoadNext) LevelTrails::trail.level = what;
    engine().LoadScene(what);
}

}  // namespace tiga
