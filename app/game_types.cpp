// Every game's components in the one type table.
#include "app/game_types.h"

#include "quiz/zuvo_game_controller.h"

namespace tiga {

void registerGameTypes() { registerQuizTypes(); }

}  // namespace tiga
