// Values of a scene file that name another file of the content folder: the scene a button or a loader
// goes to, and the question document a quiz reads. The scene builds without them; the game finds out
// only when a child presses the button or the level starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/diagnostic.h"

namespace tiga {

class Resources;

// The scene file REL (under scenes/), whose text is `text`: one error for each such value that names
// nothing, placed where the file writes it, in fields, `set` keys and copies alike. A file that is no
// JSON gives none (building it says why).
std::vector<Diagnostic> sceneLinkProblems(const Resources& resources, const std::string& rel, const std::string& text);

// "16 MiB", "17.5 MiB"; in bytes where a tenth of a MiB would hide how far past `limit` it is.
std::string mebibytes(std::uintmax_t bytes, std::uintmax_t limit);

}  // namespace tiga
