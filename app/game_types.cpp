// Every game's components in the one type table.
#include "app/game_types.h"

#include "common/scene_helpers.h"
#include "pairs/yemo_game_controller.h"
#include "quiz/zuvo_game_controller.h"
#include "shell/shell_types.h"
#include "words/kwil_game_controller.h"

namespace tiga {

void registerGameTypes() {
    registerQuizTypes();
    registerPairsTypes();
    registerWordsTypes();
    registerSceneHelperTypes();
    registerShellTypes();
}

}  // namespace tiga
