// Loading and opening after a delay, with a sound.
#include "common/scene_loader.h"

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

void SceneLoader::LoadLevel() { request(Then::Load, levelName); }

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
    if (then == Then::Load)
        engine().LoadScene(what);
    else
        openAddress(engine(), what);
}

}  // namespace tiga
