// What a picture file is and how large a picture it holds, read from its first bytes, and how large a
// picture the game shows: a decoded picture takes 4 bytes a pixel, so a small file of a huge picture
// would take gigabytes to show. The game decodes PNG and JPEG files alone, each as its header says
// whatever its name, and only once its size is read here. `tiga check` and the loader ask the same
// questions here, before anything is decoded.
#pragma once

#include <cstddef>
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
// The same of a file, reading only as far as its size is given (readPictureHeader).
std::optional<PictureSize> readPictureSize(const std::filesystem::path& file);

// The largest picture file read (PNG files are read whole), and how far into a JPEG its frame header
// is looked for (past a camera's metadata and thumbnails).
inline constexpr std::uint64_t kLargestPictureFile = std::uint64_t{128} << 20;
inline constexpr std::size_t kLargestPictureHead = std::size_t{16} << 20;

enum class PictureFormat { Png, Jpeg, Other };

struct PictureHeader {
    PictureFormat format = PictureFormat::Other;
    // What the bytes are, from their signature: "a PNG picture", "a JPEG picture", or one of a format the
    // game does not decode ("a BMP picture", "an SVG picture", ...); empty when they are of no picture
    // format known here.
    std::string_view what;
    std::optional<PictureSize> size;  // PNG and JPEG only
};

// What the first bytes of a picture file are, and (for a PNG or a JPEG) the size they give.
PictureHeader pictureHeaderOf(std::string_view bytes);
// The same of a file, reading only as far as its size is given, and no further than kLargestPictureHead.
PictureHeader readPictureHeader(const std::filesystem::path& file);
// Why a picture with this header is not decoded: "a BMP picture; pictures are PNG or JPEG files", a PNG
// or JPEG header without a size, or a size the game does not show (pictureSizeProblem); empty when it
// is decoded.
std::string pictureHeaderProblem(const PictureHeader& header);

bool isShownSize(PictureSize size);
// "the picture is W x H pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown";
// empty for a size that is shown.
std::string pictureSizeProblem(PictureSize size);

}  // namespace tiga
