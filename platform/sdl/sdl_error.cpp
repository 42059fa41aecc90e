// SDL's last error as one line of our log.
#include "platform/sdl/sdl_error.h"

#include <SDL.h>

namespace tiga {

std::string sdlError(const std::string& what) {
    const char* said = SDL_GetError();
    return what + ": " + (said && *said ? said : "no reason given");
}

}  // namespace tiga
