// What the resources read from a file's first bytes: a picture's size and a sound's length.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/log.h"
#include "platform/resources.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

// Builds small PNG, JPEG and WAV files in memory, writes them to a temporary folder and checks
// what Resources reports: a sprite's size and border, a clip's length. The WAV helpers build on
// one another: littleEndian lays out a number, chunk puts an id and a size before a body, and riff
// sets the WAVE head before the joined chunks. The border and sound tests make a new folder and a
// new Resources for each row, so nothing read for one row can answer for the next.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

using test::pngHead;

// The start, a baseline frame header of that size and the start of its pixels.
std::string jpegHead(std::uint32_t width, std::uint32_t height) { return test::kStart + test::frame(0xC0, width, height) + test::kScan; }

// The size field counts the body alone, not the zero byte that RIFF adds after an odd one: "abc"
// gives 4 bytes of id, a size of 3, the three letters and one zero, 12 bytes in all.
std::string chunk(const std::string& id, const std::string& body) {
    return id + littleEndian(static_cast<std::uint32_t>(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// 16-bit mono at 8000 Hz: 16000 bytes a second.
std::string fmtChunk() {
    // In order: PCM, one channel, samples a second, bytes a second (8000 * 2), bytes a sample
    // frame, bits a sample.
    return chunk("fmt ", littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(8000, 4) + littleEndian(16000, 4) +
                             littleEndian(2, 2) + littleEndian(16, 2));
}

// The 4 added to the size counts the "WAVE" id, which lies inside the RIFF body.
std::string riff(const std::string& chunks) { return "RIFF" + littleEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks; }

TEST(ResourceHeaders, APictureIsSizedByItsHeaderPngOrJpeg) {
    test::TempFolder dir("sprite-size");
    dir.write("images/flat.png", pngHead(40, 30));
    dir.write("images/photo.jpg", jpegHead(64, 48));
    dir.write("images/odd.jpeg", "not a picture");
    Resources resources(dir.path());
    struct Row {
        const char* path;
        int width, height;
    };
    for (const Row& row : {Row{"images/flat", 40, 30}, Row{"images/photo", 64, 48}, Row{"images/odd", 0, 0}}) {
        SCOPED_TRACE(row.path);
        auto sprite = resources.sprite(row.path);
        // Even bytes that are no picture give a sprite, with a size of 0 by 0, so a null here
        // means the file was not found by its path without extension.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, row.width);
        EXPECT_EQ(sprite->height, row.height);
    }
}

TEST(ResourceHeaders, ABorderTooWideIsRefusedOnAJpegAsOnAPng) {
    for (const char* file : {"images/slab.png", "images/slab.jpg"}) {
        SCOPED_TRACE(file);
        test::TempFolder dir("sprite-border");
        dir.write(file, std::string(file).ends_with(".png") ? pngHead(16, 16) : jpegHead(16, 16));
        // The first and third numbers are left and right: 10 + 7 = 17, one pixel more than the
        // width of 16.
        dir.write("images/slab.json", R"({"border": [10, 5, 7, 3]})");
        Log log;
        Resources resources(dir.path(), &log);
        EXPECT_TRUE(resources.sprite("images/slab")->border.empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "border: expected left + right within the picture's width of 16 pixels, found 10 + 7"));
    }
}

TEST(ResourceHeaders, ASoundLastsAsItsDataChunkSaysWhereverTheChunkIs) {
    const std::string data = chunk("data", std::string(8000, '\0'));  // half a second
    const std::string list = chunk("LIST", "INFOISFT" + littleEndian(5, 4) + "tiga\0");
    struct Row {
        const char* what;
        std::string bytes;
        float length;
    };
    // A file whose length can't be worked out gives a clip of length 0, not a null one.
    const Row rows[] = {
        {"fmt, then data", riff(fmtChunk() + data), 0.5f},
        {"a LIST first", riff(list + fmtChunk() + data), 0.5f},
        {"a LIST between", riff(fmtChunk() + list + data), 0.5f},
        {"an odd-sized chunk padded", riff(fmtChunk() + chunk("junk", "abc") + data), 0.5f},
        {"data before fmt", riff(data + fmtChunk()), 0.5f},
        {"no data chunk", riff(fmtChunk() + list), 0},
        {"no fmt chunk", riff(list + data), 0},
        {"a fmt chunk too short", riff(chunk("fmt ", "1234") + data), 0},
        {"cut in a chunk's header", riff(fmtChunk() + "dat"), 0},
        {"not WAVE", "RIFF" + littleEndian(4, 4) + "AVI " + fmtChunk() + data, 0},
        {"nothing", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempFolder dir("wav-length");
        dir.write("sounds/clip.wav", row.bytes);
        Resources resources(dir.path());
        auto clip = resources.audio("sounds/clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->length, row.length);
    }
}

}  // namespace
}  // namespace tiga
