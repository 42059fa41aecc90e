// A font opened and drawn once, then closed.
#include "platform/sdl/font_check.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

bool fontOpens(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "the file could not be read";
        return false;
    }
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        why = "the file is empty";
        return false;
    }
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf would not start: ") + TTF_GetError();
        return false;
    }
    bool drawn = false;
    {
        // A font may open and still fail on the glyphs a cut file lost: draw some, as a text would.
        FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 24));
        SurfacePtr line(font ? TTF_RenderUTF8_Blended(font.get(), "The quick brown fox jumps over the lazy dog 0123456789",
                                                      SDL_Color{0, 0, 0, 255})
                             : nullptr);
        drawn = line != nullptr;
        if (!drawn) why = TTF_GetError();
    }
    TTF_Quit();
    return drawn;
}

}  // namespace tiga
