// In a page there are no libraries of the system's to print past the game: nothing to catch.
#include "platform/sdl/library_messages.h"

namespace tiga {

void catchLibraryMessages() {}

std::vector<std::string> takeLibraryMessages() { return {}; }

}  // namespace tiga
