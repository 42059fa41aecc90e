// A picture file read as the game reads it (readPicture): its header names the format and gives the size,
// which is checked before anything is decoded; only a PNG or a JPEG is decoded, by its own reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/picture_size.h"
#include "platform/sdl/image_api.h"
#include "platform/sdl/png_file.h"

namespace tiga::fuzz {

namespace picture {

// Every byte of every row, so that pixels the surface claims and does not hold are a sanitizer's report.
inline std::uint32_t sumOfPixels(const SDL_Surface& pixels) {
    std::uint32_t sum = 0;
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row = static_cast<const unsigned char*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
        for (int x = 0; x < pixels.w * 4; ++x) sum += row[x];
    }
    return sum;
}

struct Read {
    bool decoded = false;
    std::string why;
};

inline Read readAs(Outcome& o, const std::filesystem::path& file, std::string_view bytes) {
    Read read;
    std::string why;
    bool tooLarge = false;
    SurfacePtr pixels = readPicture(file, why, &tooLarge);
    const PictureHeader header = pictureHeaderOf(bytes);
    const bool largeHeader = header.size && !isShownSize(*header.size);
    o.rule(tooLarge == largeHeader, "too large exactly when the header's size is not shown");
    if (!pixels) {
        o.rule(!why.empty() && oneLine(why), "a picture that is not read says why in one line");
        o.messages.push_back(file.filename().string() + ": " + why);
        read.why = why;
        return read;
    }
    read.decoded = true;
    o.rule(header.format != PictureFormat::Other, "only a PNG or a JPEG is decoded");
    if (!o.rule(header.size && isShownSize(*header.size), "only a picture whose header gives a shown size is decoded"))
        return read;
    o.rule(pixels->w == static_cast<int>(header.size->width) && pixels->h == static_cast<int>(header.size->height),
           "the pixels are of the size the header gave");
    o.rule(pixels->format->format == kPictureFormat && pixels->pitch >= 4 * pixels->w, "the pixels are in the game's layout");
    o.messages.push_back(file.filename().string() + ": decoded " + std::to_string(pixels->w) + " x " + std::to_string(pixels->h) +
                         " (" + std::to_string(sumOfPixels(*pixels)) + ")");
    return read;
}

}  // namespace picture

// The same bytes under a PNG's name and a JPEG's: the header picks the reader, so both read alike.
inline Outcome checkPicture(std::string_view bytes) {
    Outcome o;
    const std::filesystem::path png = scratchFolder() / "picture.png", jpeg = scratchFolder() / "picture.jpg";
    if (!o.rule(writeFile(png, bytes) && writeFile(jpeg, bytes), "the input is written")) return o;
    picture::Read asPng = picture::readAs(o, png, bytes);
    picture::Read asJpeg = picture::readAs(o, jpeg, bytes);
    o.rule(asPng.decoded == asJpeg.decoded && asPng.why == asJpeg.why, "a picture reads alike whatever its name");
    return o;
}

}  // namespace tiga::fuzz
