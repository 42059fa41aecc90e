// Entries of a content folder that the game cannot read as files: a folder named like a scene or a
// picture (scenes/CS_Game1.json/), a named pipe, a socket, a device, a link to nothing. The folder's
// index passes them over, so a scene or a picture of that name is simply not there in play.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/diagnostic.h"

namespace tiga {

// One error per such entry, in the folder's order; `looked` counts them.
std::vector<Diagnostic> entryProblems(const std::filesystem::path& contentDir, int& looked);

}  // namespace tiga
