// Pictures' signatures, sizes and JPEG segments, read from their bytes.
#include "app/check_pictures.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/picture_size.h"

namespace tiga {

namespace {

// The lengths are compared first: for a text shorter than the ending the subtraction would wrap
// and substr would throw.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Goes through unsigned char because a plain char may be signed, and 0xFF would then widen to
// 0xFFFFFFFF and match no marker. The caller keeps `at` within the bytes.
std::uint32_t byteAt(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::string hexByte(std::uint32_t b) {
    const char* digits = "0123456789ABCDEF";
    return {digits[(b >> 4) & 15], digits[b & 15]};
}

// Markers that stand alone, without a length: TEM, the restarts and the start.
bool standsAlone(std::uint32_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

// Markers that carry a segment: frames, tables, restart intervals, scans, application data and comments.
bool hasSegment(std::uint32_t marker) {
    return (marker >= 0xC0 && marker <= 0xCF) || marker == 0xDB || marker == 0xDC || marker == 0xDD || marker == 0xDA ||
           marker == 0xDE || marker == 0xDF || (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

}  // namespace

// Steps from marker to marker without decoding pixels, and returns an empty string at the first
// end marker outside a segment; what follows it is not looked at. Each turn moves `at` forward or
// returns, so damaged input cannot hold the loop.
std::string jpegStructureProblem(std::string_view bytes) {
    const std::string cut = "expected a JPEG picture that reaches its end marker (FF D9), found it cut short";
    // Starts past the two bytes of the start marker, which the caller has already recognised.
    size_t at = 2;
    bool inScan = false;  // after a scan's header: its pixels, where FF is followed by 00 or a restart
    while (at < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            if (!inScan)
                return "expected a JPEG segment at byte " + std::to_string(at) + ", found " + hexByte(byteAt(bytes, at)) +
                       ": the file is damaged";
            ++at;
            continue;
        }
        if (at + 1 >= bytes.size()) return cut;
        std::uint32_t marker = byteAt(bytes, at + 1);
        // Moves one byte, not two, as the second FF may itself begin the marker: FF FF D9 still
        // ends the picture.
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return {};
        // FF 00 counts as pixel data within a scan; elsewhere it falls through to the error about
        // an unknown marker.
        if ((inScan && marker == 0x00) || standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (!hasSegment(marker))
            return "expected a JPEG marker at byte " + std::to_string(at) + ", found FF " + hexByte(marker) +
                   ", which no JPEG holds: the file is damaged";
        if (at + 4 > bytes.size()) return cut;
        // The length is big-endian and counts its own two bytes but not the marker, so 00 10 is 16
        // and a segment at byte 2 ends at 2 + 2 + 16 = 20, where the next marker is expected.
        size_t length = byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
        // A length below 2 would not even cover its own two bytes.
        if (length < 2) return "expected a JPEG segment length of 2 or more at byte " + std::to_string(at + 2) + ", found " +
                               std::to_string(length) + ": the file is damaged";
        if (at + 2 + length > bytes.size()) return cut;
        at += 2 + length;
        // Set anew after every segment, so tables between two scans end the pixel data until the
        // next scan header. Restart markers do not come this far and leave it as it was.
        inScan = marker == 0xDA;
    }
    return cut;
}

// Goes from the broadest fault to the narrowest and returns the first, so later steps can rely on
// a known format and a size that is present. A name not ending in .png is held to be a JPEG.
std::string pictureBytesProblem(std::string_view rel, std::string_view bytes) {
    const bool png = endsWith(rel, ".png");
    const std::string named = png ? "a PNG picture" : "a JPEG picture";
    const PictureHeader header = pictureHeaderOf(bytes);
    if (header.what.empty())
        return png ? "expected a PNG picture, found no PNG signature" : "expected a JPEG picture, found no JPEG start marker";
    if (header.format == PictureFormat::Other) return "expected " + named + ", found " + pictureHeaderProblem(header);
    if (header.what != named)
        return "expected " + named + ", found " + std::string(header.what) +
               ": the game shows it, but its name says otherwise; name it ." + (png ? "jpg" : "png");
    if (!header.size && png) return "expected a PNG picture with a width and a height, found none in its header";
    if (!header.size) return "expected a JPEG picture with a width and a height, found no frame header before its pixels";
    if (std::string problem = pictureSizeProblem(*header.size); !problem.empty()) return problem;
    return png ? std::string() : jpegStructureProblem(bytes);
}

std::string pictureFileProblem(std::string_view rel, const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Must precede the comparison, as a failed file_size() returns the largest value, which would
    // read as a file too large.
    if (error) return "the picture could not be read (" + error.message() + ")";
    // Decided from the size alone, before memory is set aside for the contents. The shift by 20
    // rounds down to whole MiB.
    if (size > kLargestPictureFile)
        return "the file is " + std::to_string(size >> 20) + " MiB; picture files of at most " +
               std::to_string(kLargestPictureFile >> 20) + " MiB are read, so the game draws its colour in its place";
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps just the bytes that were read, so the zeros the buffer was filled with are not judged
    // as part of the picture.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return pictureBytesProblem(rel, bytes);
}

}  // namespace tiga
