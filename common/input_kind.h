// Which way the player is steering this frame: keys (or a pad) move the selection, a pointer or a touch
// points. The games show their keyboard marks for the one and hide them for the other.
#pragma once

namespace tiga {

class Input;

// The horizontal or vertical axis moved.
bool steeredByKeys(const Input& input);
// The pointer moved or went down, or a finger touches.
bool pointedWith(const Input& input);

}  // namespace tiga
