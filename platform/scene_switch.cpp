// Scene switching buttons.
#include "platform/scene_switch.h"

#include "platform/engine.h"

namespace tiga {

// Registers a scene name and two operations under their names; each operation passes straight to
// the engine, with no check here.
void SceneSwitch::describe(TypeBuilder<SceneSwitch>& t) {
    t.field("sceneName", &SceneSwitch::sceneName);
    t.op("Load", &SceneSwitch::Load).op("Quit", &SceneSwitch::Quit);
}

void SceneSwitch::Load() { engine().LoadScene(sceneName); }

void SceneSwitch::Quit() { engine().Quit(); }

}  // namespace tiga
