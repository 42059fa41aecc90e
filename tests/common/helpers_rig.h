// The scene helpers' rig: the fixture scene "Menu" in an engine of its own, objects built the way a
// scene file builds them, and what was played, opened and logged.
#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/scene_helpers.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "tests/support/engine_reads.h"

namespace tiga::test {

constexpr float kFrame = 1.0f / 60;

inline AudioClipRef makeClip(const std::string& name, float length = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "sounds/" + name;
    clip->length = length;
    return clip;
}

// One per test or table row.
struct HelpersRig {
    Engine engine{{TIGA_TEST_FIXTURES "/shell", ""}};

    HelpersRig() {
        registerSceneHelperTypes();
        if (!engine.loadSceneNow("Menu")) throw std::runtime_error("the fixture scene Menu did not load");
    }

    // A root object made hidden, given its components by `setUp`, then shown: every field is in place
    // before Awake and OnEnable, as when a scene file is loaded.
    template <class SetUp>
    GameObject& make(const std::string& name, const std::string& tag, SetUp setUp) {
        GameObject& o = engine.sceneRoot().AddChild(name);
        o.tag = tag;
        o.SetActive(false);
        setUp(o);
        o.SetActive(true);
        return o;
    }
    // A component by the name scene files give its type.
    template <class As = Component>
    static As& add(GameObject& o, std::string_view typeName) {
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) throw std::runtime_error("no type " + std::string(typeName));
        return dynamic_cast<As&>(o.AddComponent(*type));
    }
    // An object with an audio player of this volume and nothing of its own to play.
    GameObject& soundSource(const std::string& name, const std::string& tag, float volume = 1) {
        return make(name, tag, [&](GameObject& o) {
            auto& audio = o.AddComponent<AudioSource>();
            audio.volume = volume;
        });
    }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void seconds(float s) { play(static_cast<int>(std::ceil(s * 60 - 1e-3))); }

    RecordedSound& sound() { return static_cast<RecordedSound&>(*engine.services().sound); }
    RecordedSystem& system() { return static_cast<RecordedSystem&>(*engine.services().system); }
    int played(const std::string& clip) { return timesPlayed(engine, clip); }
    std::vector<std::string> problems() { return loggedProblems(engine); }
};

}  // namespace tiga::test
