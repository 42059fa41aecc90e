// Every scene helper under each name the scenes use.
#include "common/scene_helpers.h"

#include "common/click_sounds.h"
#include "common/handling_back.h"
#include "common/level_trail.h"
#include "common/music_keeper.h"
#include "common/press_on_back.h"
#include "common/quiz_pause.h"
#include "common/scene_loader.h"
#include "common/selection_keeper.h"
#include "common/sound_toggle.h"

namespace tiga {

// Adds the per-game component types of these helpers to the process-wide type registry, one
// `ensure` call for each concrete class. Shared bases such as `SceneLoader`, `MusicKeeper`,
// `SelectionKeeper` and `SoundToggle` have no entry of their own: their constructors are
// protected, and scenes carry the subclasses, whose `describe` passes on the base's fields and
// operations.
void registerSceneHelperTypes() {
    auto& types = TypeRegistry::global();
    types.ensure<YemoLoadLevel>();
    types.ensure<KwilLoadLevel>();
    types.ensure<ZuvoLoadLevel>();
    types.ensure<YemoGlobalMusic>();
    types.ensure<KwilGlobalMusic>();
    types.ensure<ZuvoGlobalMusic>();
    types.ensure<SceneMusic>();
    types.ensure<YemoToggleSound>();
    types.ensure<KwilToggleSound>();
    types.ensure<ZuvoToggleSound>();
    types.ensure<YemoSelectButton>();
    types.ensure<KwilSelectButton>();
    types.ensure<ZuvoSelectButton>();
    types.ensure<KwilPlaySound>();
    types.ensure<ZuvoPlaySound>();
    types.ensure<ZuvoPause>();
    types.ensure<HandlingBack>();
    types.ensure<PressOnBack>();
    types.ensure<LevelList>();
    types.ensure<NextLevelButton>();
}

}  // namespace tiga
