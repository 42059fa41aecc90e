// The small scene scripts of all three games: loaders, music, sound toggles, selection keepers, click
// sounds, the quiz's pause and the back key.
#pragma once

namespace tiga {

void registerSceneHelperTypes();

}  // namespace tiga
