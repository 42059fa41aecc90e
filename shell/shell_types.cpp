// Every component of the app's shell in the one type table.
#include "shell/shell_types.h"

#include "shell/advert_start.h"
#include "shell/high_score_display.h"
#include "shell/level_badge.h"
#include "shell/level_select.h"

namespace tiga {

void registerShellTypes() {
    auto& types = TypeRegistry::global();
    types.ensure<LevelScript>();
    types.ensure<LevelScriptH>();
    types.ensure<LevelScriptN>();
    types.ensure<LevelScriptMatch>();
    types.ensure<LevelScriptScrambled>();
    types.ensure<HighScore>();
    types.ensure<LevelBadge>();
    types.ensure<AdmobController>();
    types.ensure<AdmobInterstitial>();
}

}  // namespace tiga
