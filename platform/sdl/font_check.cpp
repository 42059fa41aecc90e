// A font opened and drawn once, then closed.
#include "platform/sdl/font_check.h"

#include <vector>

#include "platform/sdl/font_file.h"

namespace tiga {

bool fontOpens(const std::filesystem::path& file, std::string& why) {
    std::vector<char> bytes;
    if (!readFontFile(file, bytes, why)) return false;
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf would not start: ") + TTF_GetError();
        return false;
    }
    bool drawn = false;
    {
        // A font may open and still fail on the glyphs a cut file lost: draw some, as a text would.
        FontPtr font = openFontBytes(bytes, 24, why);
        drawn = font && fontDraws(font.get(), why);
    }
    TTF_Quit();
    return drawn;
}

}  // namespace tiga
