// How large a picture is, read from the first bytes of its PNG or JPEG file, and how large a picture the
// game shows: a decoded picture takes 4 bytes a pixel, so a small file of a huge picture would take
// gigabytes to show. `tiga check` and the loader ask the same questions here, before anything is decoded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tiga {

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The largest picture shown: this wide or high at most, and this many pixels in all (128 MiB decoded),
// so that 8192 x 4096 is the largest of its side.
inline constexpr std::uint32_t kLargestPictureSide = 8192;
inline constexpr std::uint64_t kLargestPicturePixels = std::uint64_t{32} << 20;

// The size a PNG's header (IHDR) or a JPEG's frame header (SOFn) gives; nothing when the bytes are of
// neither, or stop before they tell.
std::optional<PictureSize> pictureSizeOf(std::string_view bytes);
// The same of a file, reading only as far as its size is given.
std::optional<PictureSize> readPictureSize(const std::filesystem::path& file);

bool isShownSize(PictureSize size);
// "the picture is W x H pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown";
// empty for a size that is shown.
std::string pictureSizeProblem(PictureSize size);

}  // namespace tiga
