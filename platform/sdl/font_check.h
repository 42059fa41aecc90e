// Whether a font file is one the game can draw with: what `tiga check` asks of every font under fonts/,
// with no SDL type in sight.
#pragma once

#include <filesystem>
#include <string>

namespace tiga {

// Opens the file as the font cache does (from memory, with SDL_ttf) and draws a line of letters and
// digits with it. False with a one-line reason in `why` when it will not open or draw.
bool fontOpens(const std::filesystem::path& file, std::string& why);

}  // namespace tiga
