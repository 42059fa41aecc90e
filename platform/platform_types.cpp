// The engine's component types.
#include "platform/platform_types.h"

#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/widgets.h"

namespace tiga {

void registerPlatformTypes() {
    static const bool once = [] {
        registerWidgetTypes();
        registerAnimationTypes();
        registerAudioTypes();
        return true;
    }();
    (void)once;
}

}  // namespace tiga
