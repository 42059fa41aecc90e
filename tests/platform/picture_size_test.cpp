// Picture formats and sizes from the first bytes of picture files, and the largest picture the game shows.
#include "platform/picture_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/picture_bytes.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

using test::bigEndian;
using test::frame;
using test::kScan;
using test::kStart;
using test::pngHead;
using test::segment;

// The length 14 is given because the payload holds NULs: built from the bare literal, the string
// would end after "JFIF" and lose ten bytes.
const std::string kApp0 = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
// A reader that took every marker from 0xC0 to 0xCF for a frame header would read a size out of
// this table. Its bytes are all 0x01, so the baseline row would then give 257 x 257 instead of 640
// x 480.
const std::string kTable = segment(0xC4, std::string(20, '\x01'));  // DHT shares the frame headers' range

TEST(PictureSize, IsReadFromAPngHeaderOrAJpegFrameHeader) {
    struct Row {
        const char* what;
        std::string bytes;
        // Empty when no width and height can be read, whether the bytes are cut short, out of
        // order or of another format.
        std::optional<PictureSize> size;
    };
    // A PNG's width and height fill bytes 16 to 23, so a cut at 22 loses the end of the height. A
    // JPEG stores height before width, and the uneven sizes would show a swap. The walk over
    // segments ends at the scan: the 3 x 2 frame behind it is not found. The 20000 x 20000 row is
    // read like any other, since the limit on shown sizes is applied elsewhere.
    const Row rows[] = {
        {"a PNG", pngHead(384, 200), PictureSize{384, 200}},
        {"a PNG of 20000 x 20000", pngHead(20000, 20000), PictureSize{20000, 20000}},
        {"a PNG cut in its header", pngHead(384, 200).substr(0, 22), std::nullopt},
        {"a PNG whose first chunk is not IHDR", std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "gAMA" + bigEndian(9, 4) + bigEndian(0, 4),
         std::nullopt},
        {"a baseline JPEG", kStart + kApp0 + kTable + frame(0xC0, 640, 480) + kScan, PictureSize{640, 480}},
        {"a progressive JPEG", kStart + kApp0 + frame(0xC2, 9000, 10) + kScan, PictureSize{9000, 10}},
        {"fill bytes before a marker", kStart + "\xFF\xFF" + frame(0xC0, 3, 2), PictureSize{3, 2}},
        {"pixels before any frame header", kStart + kApp0 + kScan + frame(0xC0, 3, 2), std::nullopt},
        {"a JPEG cut in its frame header", kStart + frame(0xC0, 640, 480).substr(0, 6), std::nullopt},
        {"a byte between segments", kStart + kApp0 + "x" + frame(0xC0, 3, 2), std::nullopt},
        {"no picture at all", "GIF89a", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(pictureSizeOf(row.bytes), row.size);
    }
}

// APP segments (a camera's metadata, a thumbnail) may put the frame header past the first read.
TEST(PictureSize, AFileIsReadAsFarAsItsFrameHeader) {
    test::TempFolder dir("picture-size");
    // A JPEG segment's length is a 16-bit number that counts its own two bytes, so one segment
    // carries at most 65,533 bytes. Two of 65,000 are needed to push the frame header past
    // 130,000.
    std::string metadata = segment(0xE1, std::string(65000, 'm'));
    dir.write("photo.jpg", kStart + metadata + metadata + frame(0xC0, 4000, 3000) + kScan);
    EXPECT_EQ(readPictureSize(dir / "photo.jpg"), (PictureSize{4000, 3000}));
    dir.write("cat.png", pngHead(384, 384));
    EXPECT_EQ(readPictureSize(dir / "cat.png"), (PictureSize{384, 384}));
    // A file that does not exist gives no size, the same answer as unreadable bytes.
    EXPECT_EQ(readPictureSize(dir / "none.png"), std::nullopt);
}

// What the first bytes are decides how a picture is read, whatever its name: PNG and JPEG are decoded, every
// format a general picture library would take by its bytes is named and refused.
TEST(PictureHeader, TheSignatureSaysWhatAFileIs) {
    struct Row {
        std::string bytes;
        PictureFormat format;
        const char* what;
    };
    // RIFF alone does not make a WebP: the sound starts with the same four bytes, and the name at
    // bytes 8 to 11 decides. Likewise "Pizza" shares its P with the PNM row but has no digit after
    // it. An empty name means that the format is refused without being recognised.
    const Row rows[] = {
        {pngHead(2, 2), PictureFormat::Png, "a PNG picture"},
        {kStart + frame(0xC0, 3, 2), PictureFormat::Jpeg, "a JPEG picture"},
        {std::string("BM\x46\0\0\0", 6), PictureFormat::Other, "a BMP picture"},
        {"GIF87a\x10\0", PictureFormat::Other, "a GIF picture"},
        {"GIF89a\xff\xff", PictureFormat::Other, "a GIF picture"},
        {std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), PictureFormat::Other, "a WebP picture"},
        {std::string("RIFF\x24\0\0\0WAVEfmt ", 16), PictureFormat::Other, ""},  // a sound
        {std::string("II*\0", 4), PictureFormat::Other, "a TIFF picture"},
        {std::string("MM\0*", 4), PictureFormat::Other, "a TIFF picture"},
        {std::string("\0\0\1\0\1\0", 6), PictureFormat::Other, "an ICO picture"},
        {"qoif\0\0", PictureFormat::Other, "a QOI picture"},
        {std::string("\0\0\0\x1C" "ftypavif", 12), PictureFormat::Other, "an AVIF picture"},
        {"\xFF\x0A\xFA", PictureFormat::Other, "a JPEG XL picture"},
        {"P6\n4 4\n255\n", PictureFormat::Other, "a PNM picture"},
        {"/* XPM */\nstatic char", PictureFormat::Other, "an XPM picture"},
        {"<?xml version=\"1.0\"?>\n<svg width=\"60000\" height=\"60000\"/>", PictureFormat::Other, "an SVG picture"},
        {std::string(5000, ' ') + "<svg/>", PictureFormat::Other, ""},  // past where the library looks
        {"Pizza", PictureFormat::Other, ""},
        {"", PictureFormat::Other, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.substr(0, 12));
        PictureHeader header = pictureHeaderOf(row.bytes);
        EXPECT_EQ(header.format, row.format);
        EXPECT_EQ(header.what, row.what);
        // Here each PNG and JPEG row carries a whole header, so format and size go together. A cut
        // header still has its format but no size, as the next test shows.
        EXPECT_EQ(header.size.has_value(), row.format != PictureFormat::Other);
    }
}

TEST(PictureHeader, OnlyASizedPngOrJpegThatIsShownIsDecoded) {
    struct Row {
        std::string bytes;
        const char* problem;
    };
    // An empty problem means that the picture may be decoded. The others follow the order of the
    // checks: a wrong format, named if it is known, then a missing size, then one too large. The
    // PNG cut at 20 bytes has its width but not its height.
    const Row rows[] = {
        {pngHead(384, 200), ""},
        {kStart + kApp0 + frame(0xC2, 640, 480) + kScan, ""},
        {"GIF89a\xff\xff\xff\xff", "a GIF picture; pictures are PNG or JPEG files"},
        {"<svg width=\"60000\"/>", "an SVG picture; pictures are PNG or JPEG files"},
        {"shopping: rice, eggs", "neither a PNG nor a JPEG picture; pictures are PNG or JPEG files"},
        {pngHead(384, 200).substr(0, 20), "a PNG picture with no width and height in its header"},
        {kStart + kApp0 + kScan, "a JPEG picture with no frame header (its width and height) before its pixels"},
        {pngHead(9000, 9000),
         "the picture is 9000 x 9000 pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.problem);
        EXPECT_EQ(pictureHeaderProblem(pictureHeaderOf(row.bytes)), row.problem);
    }
}

// A frame header behind more metadata than any camera writes is not looked for: the file is not read whole.
TEST(PictureHeader, AJpegsFrameHeaderIsLookedForOnlySoFar) {
    test::TempFolder dir("picture-head");
    // Grown until it is longer than the limit, so the frame header lies beyond it whatever the
    // constant's value.
    std::string metadata;
    while (metadata.size() <= kLargestPictureHead) metadata += segment(0xE2, std::string(65000, 'm'));
    dir.write("deep.jpg", kStart + metadata + frame(0xC0, 40, 30) + kScan);
    PictureHeader header = readPictureHeader(dir / "deep.jpg");
    // The format comes from the first bytes and is known even though the search for the size gave
    // up.
    EXPECT_EQ(header.format, PictureFormat::Jpeg);
    EXPECT_EQ(header.size, std::nullopt);
}

TEST(PictureSize, PicturesUpTo8192ASideAnd32MegapixelsAreShown) {
    struct Row {
        PictureSize size;
        bool shown;
    };
    // The limit is 8192 x 4096 = 33,554,432 pixels, itself still shown; one row more is refused.
    // 5793 x 5793 keeps both sides well under 8192, so only the pixel count can refuse it. The
    // product of the last row is 1 in 32 bits, so a wrapped count would look tiny.
    const Row rows[] = {
        {{384, 384}, true},     {{8192, 1}, true},      {{1, 8192}, true},     {{8192, 4096}, true},  // 32 x 2^20 pixels
        {{8193, 1}, false},     {{1, 8193}, false},     {{8192, 4097}, false}, {{5793, 5793}, false},  // 33,558,849
        {{20000, 20000}, false}, {{0xFFFFFFFF, 0xFFFFFFFF}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size.width) + " x " + std::to_string(row.size.height));
        EXPECT_EQ(isShownSize(row.size), row.shown);
        // The yes-or-no answer and the message must agree: a problem is reported exactly for the
        // sizes that are not shown.
        EXPECT_EQ(pictureSizeProblem(row.size).empty(), row.shown);
    }
    EXPECT_EQ(pictureSizeProblem({20000, 20000}),
              "the picture is 20000 x 20000 pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown");
}

}  // namespace
}  // namespace tiga
