// What the page hands to the game: the browser's back gesture, taken as a phone's back key (read as Escape),
// so that it pauses a game or leaves a menu instead of leaving the page.
#include <SDL.h>

#include <initializer_list>

// Kept and exported by the page's link (cmake/web.cmake names it), called by the page's shell.
extern "C" void tiga_web_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}
