// Pictures of every format the game takes, read as surfaces of one layout (kPictureFormat, png_file.h).
// The header picks the reader, whatever the file's name (platform/picture_size.h): PNGs go through libpng,
// which the process holds anyway; JPEGs through SDL2_image's JPEG reader, which the desktop opens with the
// dynamic loader on the first such picture, so the start never waits for it and the tiff, webp and jpeg
// libraries behind it. Every other format is refused unread. The browser build reads PNGs alone.
#pragma once

#include <filesystem>
#include <string>

#include "platform/picture_size.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {

// Null with the reason in `why` (the caller names the file). A picture larger than the game shows
// (platform/picture_size.h) is refused from its header, before anything is decoded or allocated, and
// says so in `tooLarge`; a picture of another format than PNG or JPEG is refused from its signature
// ("a BMP picture; pictures are PNG or JPEG files").
SurfacePtr readPicture(const std::filesystem::path& file, std::string& why, bool* tooLarge = nullptr);

// Why decoded pixels are not shown: larger than the game shows, or of another size than the header that
// was checked before decoding; empty when they match it.
std::string decodedSizeProblem(const SDL_Surface& pixels, PictureSize header);

}  // namespace tiga
