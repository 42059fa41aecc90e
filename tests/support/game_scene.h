// What the rigs of the pairs and word games share: a fixture scene in an engine of its own, its
// controller, the frames a test plays, and what was shown, said, played and logged.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/widgets.h"
#include "tests/support/game_controller.h"
#include "tests/support/engine_reads.h"

namespace tiga::test {

constexpr float kFrame = 1.0f / 60;

// The scene is loaded (made and awake) but not started: a test changes its lists and settings first,
// then `begin()` plays the first frame, in which the controller sets up.
template <class Controller>
class GameScene {
public:
    GameScene(const std::string& fixtures, const std::string& scene, void (*registerTypes)()) : engine{{fixtures, ""}} {
        registerTypes();
        game = loadController<Controller>(engine, scene);
    }

    Engine engine;
    Controller* game = nullptr;

    void begin() { play(1); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void seconds(float s) { play(static_cast<int>(std::ceil(s * 60 - 1e-3))); }

    bool shown(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        return o && o->activeInHierarchy();
    }
    std::string textAt(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    RecordedSpeech& speech() { return static_cast<RecordedSpeech&>(*engine.services().speech); }
    RecordedSound& sound() { return static_cast<RecordedSound&>(*engine.services().sound); }
    int played(const std::string& clip) { return timesPlayed(engine, clip); }
    std::vector<std::string> problems() { return loggedProblems(engine); }  // warnings and errors
};

}  // namespace tiga::test
