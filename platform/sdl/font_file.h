// What the font cache and `tiga check` both ask of a font file: its bytes, read only when the file is of a
// size a font can be, and whether the font opened from them draws letters at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

// The largest font file read; the shipped fonts are well under a MiB, and one with every script of the
// world is about 20.
inline constexpr std::uintmax_t kLargestFont = std::uintmax_t{32} << 20;

// The whole file, refused by its size before any of it is read. False with a one-line reason in `why`
// ("the file is 2048 MiB; fonts of at most 32 MiB are read") when it is too large, empty or unreadable.
bool readFontFile(const std::filesystem::path& file, std::vector<char>& bytes, std::string& why);

// A font opened from `bytes` (which must outlive it) at `pixelSize`; null with SDL_ttf's reason in `why`.
FontPtr openFontBytes(const std::vector<char>& bytes, int pixelSize, std::string& why);

// Whether the font draws a line of letters and digits: one that opens may still have lost its glyphs.
bool fontDraws(TTF_Font* font, std::string& why);

}  // namespace tiga
