// Pictures of every format the game takes, read as surfaces of one layout (kPictureFormat, png_file.h).
// PNGs go through libpng, which the process holds anyway. Other formats (JPEG) go through SDL2_image, which
// the desktop opens with the dynamic loader on the first such picture, so the start never waits for it and
// the tiff, webp and jpeg libraries behind it. The browser build reads PNGs alone.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

// Null with the reason in `why` (the caller names the file). A picture larger than the game shows
// (platform/picture_size.h) is refused from its header, before anything is decoded or allocated, and
// says so in `tooLarge`.
SurfacePtr readPicture(const std::filesystem::path& file, std::string& why, bool* tooLarge = nullptr);

}  // namespace tiga
