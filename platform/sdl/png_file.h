// PNG files through libpng's simplified API: read into one surface layout whatever the file's colour type
// (palette, grey, alpha, 16 bits, tRNS, interlaced), and written from any surface for screenshots.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

// The layout every picture is read into: bytes r, g, b, a on any machine, alpha not premultiplied.
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGBA32;
// The picture in `file` as a kPictureFormat surface; null with libpng's reason in `why` (the caller names
// the file). The file's gamma is not applied: pixels are the numbers in the file. A picture larger than
// the game shows (platform/picture_size.h) is refused before anything is allocated.
SurfacePtr readPng(const std::filesystem::path& file, std::string& why);

// Writes `surface`, of any format, to `file` as an 8-bit RGBA PNG; false with the reason in `why`.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& why);

}  // namespace tiga
