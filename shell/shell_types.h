// The app around the games: level menus, the high-score display, the level buttons' badges, and the
// start of adverts and speech.
#pragma once

namespace tiga {

void registerShellTypes();

}  // namespace tiga
