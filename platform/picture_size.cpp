// Picture sizes from PNG and JPEG headers, without a picture library.
#include "platform/picture_size.h"

#include <fstream>
#include <iterator>

namespace tiga {

namespace {

std::uint32_t byteAt(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t bigEndian16(std::string_view bytes, size_t at) { return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1); }

std::uint32_t bigEndian32(std::string_view bytes, size_t at) {
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

// The signature, then IHDR, which a PNG must start with: its length (13), its type, width and height.
std::optional<PictureSize> pngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureSize{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// Frame headers are SOF0 to SOF15, but for DHT (C4), JPG (C8) and DAC (CC), which share their range.
bool isFrameHeader(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments from the start marker on, each a marker and a length, until the frame header; the pixels
// (after SOS) come only after it.
std::optional<PictureSize> jpegSize(std::string_view bytes) {
    size_t at = 2;
    while (at < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return std::nullopt;
        while (at < bytes.size() && byteAt(bytes, at) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) return std::nullopt;
        std::uint32_t marker = byteAt(bytes, at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) return std::nullopt;
        std::uint32_t length = bigEndian16(bytes, at);
        if (length < 2) return std::nullopt;
        // The length, the sample precision, then the height before the width.
        if (isFrameHeader(marker))
            return at + 7 <= bytes.size() ? std::optional(PictureSize{bigEndian16(bytes, at + 5), bigEndian16(bytes, at + 3)})
                                          : std::nullopt;
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return pngSize(bytes);
    if (bytes.starts_with("\xFF\xD8")) return jpegSize(bytes);
    return std::nullopt;
}

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file) {
    // A PNG tells in its first 24 bytes; a JPEG after its metadata, which is mostly far less than this.
    constexpr size_t kHead = 64 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kHead, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::optional<PictureSize> size = pictureSizeOf(bytes);
    if (size || bytes.size() < kHead) return size;
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return pictureSizeOf(bytes);
}

bool isShownSize(PictureSize size) {
    return size.width <= kLargestPictureSide && size.height <= kLargestPictureSide &&
           std::uint64_t{size.width} * size.height <= kLargestPicturePixels;
}

std::string pictureSizeProblem(PictureSize size) {
    if (isShownSize(size)) return {};
    return "the picture is " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels; pictures up to " +
           std::to_string(kLargestPictureSide) + " pixels a side and " + std::to_string(kLargestPicturePixels >> 20) +
           " megapixels in all are shown";
}

}  // namespace tiga
