// The game controller of a fixture scene, loaded into a test's engine.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/engine.h"

namespace tiga::test {

// Loads `scene` now and returns its controller C on "GameController". A rig's constructor cannot stop a
// test with a fatal assertion; Google Test reports what this throws.
template <class C>
C* loadController(Engine& engine, const std::string& scene) {
    std::string folder = engine.config().contentDir.string();
    if (!engine.loadSceneNow(scene)) throw std::runtime_error("the scene \"" + scene + "\" did not load from " + folder);
    GameObject* object = engine.findByPath("GameController");
    C* controller = object ? object->GetComponent<C>() : nullptr;
    if (!controller)
        throw std::runtime_error("the scene \"" + scene + "\" has no GameController with a " + std::string(C::typeName));
    return controller;
}

}  // namespace tiga::test
