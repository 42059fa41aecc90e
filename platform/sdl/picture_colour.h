// The colour a picture shows on the whole, read from its pixels: what `tiga check`
// takes a picture to be when a text is drawn on it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/math.h"

namespace tiga {

struct PictureColour {
    Color average;       // of its opaque pixels (alpha at least half), alpha included
    float coverage = 0;  // the share of its pixels that are opaque, 0..1
};

// False with a one-line reason in `error` when the file will not load.
bool readPictureColour(const std::filesystem::path& file, PictureColour& out, std::string& error);

}  // namespace tiga
