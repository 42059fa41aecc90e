// The libraries SDL opens for sound and for the display print their own faults straight to standard
// error ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default" on a machine without a sound
// card). Such lines read like the game's own errors, though the game says the same in one line of its log
// ("no sound: ..."). These functions take them over, so the player can put them in the log as info.
#pragma once

#include <string>
#include <vector>

namespace tiga {

// Hands the sound and display libraries' message handlers to us; call before SDL starts. Once is enough,
// again does nothing. A library that is not installed is passed over (SDL will not find it either).
void catchLibraryMessages();

// The lines caught since the last call, oldest first.
std::vector<std::string> takeLibraryMessages();

}  // namespace tiga
