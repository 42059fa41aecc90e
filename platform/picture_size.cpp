// Picture formats from their signatures, and sizes from PNG and JPEG headers, without a picture library.
#include "platform/picture_size.h"

#include <algorithm>
#include <cctype>
#include <fstream>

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

// The formats a general picture library takes by their content, whatever the file's name: each is
// named in messages, none is decoded.
struct Signature {
    std::string_view what;
    bool (*is)(std::string_view bytes);
};

// Whether `bytes` hold `text` from byte `from` on; the text may hold zero bytes.
template <size_t N>
bool at(std::string_view bytes, size_t from, const char (&text)[N]) {
    return from <= bytes.size() && bytes.substr(from).starts_with(std::string_view(text, N - 1));
}

template <size_t N>
bool starts(std::string_view bytes, const char (&text)[N]) {
    return at(bytes, 0, text);
}

bool isPnm(std::string_view b) {
    return b.size() > 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6' && std::isspace(static_cast<unsigned char>(b[2]));
}

constexpr Signature kOtherFormats[] = {
    {"a BMP picture", [](std::string_view b) { return starts(b, "BM"); }},
    {"a GIF picture", [](std::string_view b) { return starts(b, "GIF87a") || starts(b, "GIF89a"); }},
    {"a WebP picture", [](std::string_view b) { return starts(b, "RIFF") && at(b, 8, "WEBP"); }},
    {"a TIFF picture", [](std::string_view b) { return starts(b, "II*\0") || starts(b, "MM\0*"); }},
    {"an ICO picture", [](std::string_view b) { return starts(b, "\0\0\1\0"); }},
    {"a CUR picture", [](std::string_view b) { return starts(b, "\0\0\2\0"); }},
    {"a QOI picture", [](std::string_view b) { return starts(b, "qoif"); }},
    {"an AVIF picture", [](std::string_view b) { return at(b, 4, "ftypavif") || at(b, 4, "ftypavis"); }},
    {"a JPEG XL picture", [](std::string_view b) { return starts(b, "\xFF\x0A") || starts(b, "\0\0\0\x0CJXL \r\n\x87\n"); }},
    {"an XCF picture", [](std::string_view b) { return starts(b, "gimp xcf"); }},
    {"an XPM picture", [](std::string_view b) { return starts(b, "/* XPM */"); }},
    {"an IFF (LBM) picture", [](std::string_view b) { return starts(b, "FORM") && (at(b, 8, "ILBM") || at(b, 8, "PBM ")); }},
    {"a PNM picture", isPnm},
    {"a PCX picture", [](std::string_view b) { return b.size() > 2 && b[0] == 0x0A && byteAt(b, 1) <= 5 && b[2] == 1; }},
    // A drawing is text, found by its element near the start, as the library finds it.
    {"an SVG picture", [](std::string_view b) { return b.substr(0, 4096).find("<svg") != std::string_view::npos; }},
};

}  // namespace

PictureHeader pictureHeaderOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return {PictureFormat::Png, "a PNG picture", pngSize(bytes)};
    if (bytes.starts_with("\xFF\xD8")) return {PictureFormat::Jpeg, "a JPEG picture", jpegSize(bytes)};
    for (const Signature& signature : kOtherFormats)
        if (signature.is(bytes)) return {PictureFormat::Other, signature.what, std::nullopt};
    return {};
}

std::optional<PictureSize> pictureSizeOf(std::string_view bytes) { return pictureHeaderOf(bytes).size; }

PictureHeader readPictureHeader(const std::filesystem::path& file) {
    // A PNG tells in its first 24 bytes; a JPEG after its metadata, which is mostly far less than this.
    constexpr size_t kHead = 64 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kHead, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    PictureHeader header = pictureHeaderOf(bytes);
    if (header.format != PictureFormat::Jpeg || header.size || bytes.size() < kHead) return header;
    bytes.resize(kLargestPictureHead);
    in.read(bytes.data() + kHead, static_cast<std::streamsize>(kLargestPictureHead - kHead));
    bytes.resize(kHead + static_cast<size_t>(in.gcount()));
    return pictureHeaderOf(bytes);
}

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file) { return readPictureHeader(file).size; }

std::string pictureHeaderProblem(const PictureHeader& header) {
    const std::string formats = "pictures are PNG or JPEG files";
    switch (header.format) {
        case PictureFormat::Other:
            if (header.what.empty()) return "neither a PNG nor a JPEG picture; " + formats;
            return std::string(header.what) + "; " + formats;
        case PictureFormat::Png:
            if (!header.size) return "a PNG picture with no width and height in its header";
            break;
        case PictureFormat::Jpeg:
            if (!header.size) return "a JPEG picture with no frame header (its width and height) before its pixels";
            break;
    }
    return pictureSizeProblem(*header.size);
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
