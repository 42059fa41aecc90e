// The game in a window: the engine's frames paced on a desktop, drawn, heard and spoken.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/engine.h"

namespace tiga {

struct DesktopOptions {
    EngineConfig engine;
    std::string scene;  // the first scene, as the app names it
    int frames = 0;  // stop after this many frames (the first is always drawn); 0: until the player quits
    int width = 1280, height = 720;
    bool ads = true;  // the game's own adverts; off: no advert service at all
    std::optional<uint64_t> seed;  // the random generator's; none: from the clock
    bool stats = false;  // on quitting, one line on `err`: frames played and shown, in all and per second
    // Live reload: the scene is built again whenever a file of the content folder that it uses changes
    // (platform/scene_reload.h). Where files cannot be watched, `err` says why and the game plays on.
    bool watch = false;
};

// Plays until the window closes or the game quits; 1 with a one-line reason when no window opens.
int playOnDesktop(const DesktopOptions& options, std::ostream& err);

}  // namespace tiga
