// Registers the engine's own component types (widgets, animation, audio) in the type table.
#pragma once

namespace tiga {

// Safe to call more than once.
void registerPlatformTypes();

}  // namespace tiga
