// A picture's pixels averaged, read as 8-bit RGBA whatever the file holds.
#include "platform/sdl/picture_colour.h"

#include <array>

#include "platform/sdl/image_api.h"
#include "platform/sdl/sdl_handles.h"

namespace tiga {

namespace {

// A pixel at least half opaque counts as part of the picture's shape; the rest is its see-through margin.
constexpr Uint8 kOpaque = 128;

}  // namespace

bool readPictureColour(const std::filesystem::path& file, PictureColour& out, std::string& error) {
    std::string why;
    // Read as bytes r, g, b, a on any machine.
    SurfacePtr rgba = readPicture(file, why);
    if (!rgba) {
        error = file.string() + ": " + why;
        return false;
    }
    std::array<double, 4> sum{};
    long long opaque = 0;
    const auto* rows = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* p = rows + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            if (p[3] < kOpaque) continue;
            for (size_t i = 0; i < 4; ++i) sum[i] += p[i];
            ++opaque;
        }
    }
    long long pixels = static_cast<long long>(rgba->w) * rgba->h;
    out = {};
    if (opaque > 0) {
        auto mean = [&](size_t i) { return static_cast<float>(sum[i] / (255.0 * static_cast<double>(opaque))); };
        out.average = {mean(0), mean(1), mean(2), mean(3)};
    }
    out.coverage = pixels > 0 ? static_cast<float>(static_cast<double>(opaque) / static_cast<double>(pixels)) : 0;
    return true;
}

}  // namespace tiga
