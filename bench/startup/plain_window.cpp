// The floor of a cold start: a bare SDL2 + SDL2_ttf program that opens a 1280 x 720 window with SDL's
// software renderer, shows four rectangles and one line of text, and quits after its first frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

// Draws one frame straight through without an event loop, so the process ends right after the
// present. An optional first argument replaces the default font path. Set-up failures print SDL's
// error text and return 1.
int main(int argc, char** argv) {
    const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Set before any window exists, so that SDL presents the software frame without a
    // 3D-accelerated surface underneath.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // TTF_Init runs only if SDL_Init succeeded; SDL_ttf reports through SDL's error string, so one
    // message serves both.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* face = TTF_OpenFont(font, 32);
    if (!renderer || !face) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(face, "Hello from a plain window", SDL_Color{255, 255, 255, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    // Takes the rendered line's own size, so the copy is not scaled.
    SDL_Rect where{40, 40, line->w, line->h};
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    // Two columns: 40 + 560 ends at 600, the next runs from 680 to 1240, leaving 40 at both sides
    // of 1280.
    const SDL_Rect boxes[4] = {{40, 120, 560, 240}, {680, 120, 560, 240}, {40, 420, 560, 240}, {680, 420, 560, 240}};
    const SDL_Color colours[4] = {{230, 90, 70, 255}, {70, 160, 230, 255}, {90, 200, 120, 255}, {240, 200, 60, 255}};
    for (int i = 0; i < 4; ++i) {
        SDL_SetRenderDrawColor(renderer, colours[i].r, colours[i].g, colours[i].b, 255);
        SDL_RenderFillRect(renderer, &boxes[i]);
    }
    SDL_RenderCopy(renderer, text, nullptr, &where);
    SDL_RenderPresent(renderer);
    // Released before the renderer it belongs to, as the font is before TTF_Quit.
    SDL_DestroyTexture(text);
    SDL_FreeSurface(line);
    TTF_CloseFont(face);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
