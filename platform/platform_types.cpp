// The engine's component types.
#include "platform/platform_types.h"

#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/scene_switch.h"
#include "platform/scene_wiring.h"
#include "platform/widgets.h"

namespace tiga {

// Fills the global type table with the widget, animation and audio types and three single
// components. The static's initializer does this on the first call; later calls find it done.
void registerPlatformTypes() {
    static const bool once = [] {
        registerWidgetTypes();
        registerAnimationTypes();
        registerAudioTypes();
        TypeRegistry::global().ensure<SceneSwitch>();
        TypeRegistry::global().ensure<MessageRelay>();
        TypeRegistry::global().ensure<ActiveSwitch>();
        return true;
    }();
    (void)once;
}

}  // namespace tiga
