// The component types of the three games, made known to scene files before any scene is read.
#pragma once

namespace tiga {

void registerGameTypes();

}  // namespace tiga
