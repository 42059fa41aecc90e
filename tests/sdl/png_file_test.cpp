// Tests for reading and writing pictures: every PNG colour type to the one RGBA layout, broken files as
// messages, screenshots read back, JPEGs through SDL2_image opened on first use, and other formats refused.
#include "platform/sdl/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/image_api.h"
#include "platform/sdl/picture_colour.h"
#include "platform/sdl/texture_cache.h"

namespace tiga {
namespace {

const std::filesystem::path kFixtures = TIGA_TEST_FIXTURES "/sdl/png";

struct Rgba {
    Uint8 r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
}

Rgba pixelAt(const SDL_Surface& s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own, gone with the test.
struct TempDir {
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("tiga-png-" + std::to_string(getpid()) + "-" + test->name() + "-" + std::to_string(++made));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(path / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
        return path / name;
    }
    std::filesystem::path path;
    static inline int made = 0;
};

struct Seen {
    int x, y;
    Rgba colour;
};

// The fixtures of tests/fixtures/sdl/png/make_fixtures.py, with what a few of their pixels hold.
TEST(PngFile, EveryColourTypeReadsAsTheSameRgbaPixels) {
    struct Case {
        const char* file;
        int width, height;
        std::vector<Seen> seen;
    };
    const std::vector<Case> cases = {
        // Palette entries see-through, half and (with no tRNS entry) opaque.
        {"palette_trns.png", 4, 2, {{0, 0, {255, 0, 0, 0}}, {1, 0, {0, 255, 0, 128}}, {2, 0, {0, 0, 255, 255}},
                                    {0, 1, {255, 255, 255, 255}}, {3, 1, {255, 0, 0, 0}}}},
        // 4-bit grey scaled to 8 bits: 8 is 0x88.
        {"grey4.png", 3, 1, {{0, 0, {0, 0, 0, 255}}, {1, 0, {136, 136, 136, 255}}, {2, 0, {255, 255, 255, 255}}}},
        {"grey_alpha.png", 2, 1, {{0, 0, {50, 50, 50, 0}}, {1, 0, {200, 200, 200, 255}}}},
        // The nearest 8-bit value, not brightened as if the samples were linear light.
        {"rgb16.png", 2, 1, {{0, 0, {19, 128, 255, 255}}, {1, 0, {0, 127, 171, 255}}}},
        {"rgb_trns.png", 2, 1, {{0, 0, {0, 0, 255, 0}}, {1, 0, {10, 20, 30, 255}}}},
        {"rgba.png", 3, 1, {{0, 0, {255, 0, 0, 255}}, {1, 0, {0, 255, 0, 128}}, {2, 0, {0, 0, 255, 0}}}},
        // A pixel from each of the seven passes: (x * 32, y * 32, 255 - x * 16 - y * 8, 255 - (x + y) * 8).
        {"interlaced.png", 8, 8, {{0, 0, {0, 0, 255, 255}}, {4, 0, {128, 0, 191, 223}}, {0, 4, {0, 128, 223, 223}},
                                  {2, 0, {64, 0, 223, 239}}, {0, 2, {0, 64, 239, 239}}, {1, 0, {32, 0, 239, 247}},
                                  {7, 7, {224, 224, 87, 143}}}},
        // gAMA 1.0 is not applied: the file's numbers, as SDL2_image showed them.
        {"gamma_linear.png", 2, 1, {{0, 0, {128, 128, 128, 255}}, {1, 0, {64, 0, 255, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        SurfacePtr picture = readPng(kFixtures / c.file, why);
        ASSERT_TRUE(picture) << why;
        EXPECT_EQ(picture->format->format, kPictureFormat);
        EXPECT_EQ(picture->w, c.width);
        EXPECT_EQ(picture->h, c.height);
        for (const Seen& s : c.seen) EXPECT_EQ(pixelAt(*picture, s.x, s.y), s.colour) << "at " << s.x << "," << s.y;
    }
}

// A cut is the number of bytes of gamma_linear.png kept: its signature, IHDR (8..33), gAMA (33..49), IDAT, IEND.
std::vector<unsigned char> cut(std::size_t kept) {
    std::vector<unsigned char> bytes = bytesOf(kFixtures / "gamma_linear.png");
    bytes.resize(kept);
    return bytes;
}

std::vector<unsigned char> withGammaLength(std::uint32_t length) {
    std::vector<unsigned char> bytes = bytesOf(kFixtures / "gamma_linear.png");
    for (int i = 0; i < 4; ++i) bytes[33 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
    return bytes;
}

struct BrokenCase {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* reason;
};

std::vector<BrokenCase> brokenFiles() {
    const std::string text = "not a picture";
    return {
        {"no PNG at all", {text.begin(), text.end()}, "Not a PNG file"},
        {"empty", {}, "the file is empty"},
        {"cut in its header", cut(20), "read beyond end of data"},
        {"cut in its gAMA", cut(40), "read beyond end of data"},
        {"cut in its pixels", cut(60), "read beyond end of data"},
        {"a chunk longer than the file", withGammaLength(0xFFFFFFF0u), "out of range"},
    };
}

TEST(PngFile, ABrokenFileIsAReasonNotAPicture) {
    for (const BrokenCase& c : brokenFiles()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string why;
        EXPECT_FALSE(readPng(dir.write("broken.png", c.bytes), why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(readPng("/no/such/picture.png", why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

TEST(PngFile, APictureLargerThanTheGameShowsIsRefusedFromItsHeader) {
    std::string why;
    EXPECT_FALSE(readPng(kFixtures / "too_wide.png", why));
    EXPECT_EQ(why, "the picture is 20000 x 1 pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown");
}

// A PNG header of 20000 x 20000 and no pixels at all: decoding it would say so, and allocating for it
// would take 1.6 GB. A JPEG's frame header is read as far, before SDL2_image is asked.
TEST(PictureFile, APictureTooLargeToShowIsLeftOutWithOneErrorAndNoDecoding) {
    auto be = [](std::uint32_t v) { return std::vector<unsigned char>{Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)}; };
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t side : {20000u, 20000u})
        for (unsigned char b : be(side)) png.push_back(b);
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0x23, 0x28, 0, 100, 1, 1, 0x11, 0, 0xFF, 0xD9};
    TempDir dir;
    const auto huge = dir.write("huge.png", png);
    const auto tall = dir.write("tall.jpg", jpeg);  // 100 x 9000

    struct Row {
        std::filesystem::path file;
        const char* size;
    };
    for (const Row& row : {Row{huge, "20000 x 20000"}, Row{tall, "100 x 9000"}}) {
        SCOPED_TRACE(row.file.filename().string());
        std::string why;
        bool tooLarge = false;
        EXPECT_FALSE(readPicture(row.file, why, &tooLarge));
        EXPECT_TRUE(tooLarge);
        EXPECT_EQ(why, "the picture is " + std::string(row.size) +
                           " pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown");

        // Drawn as a missing picture is: a clear stand-in, whether asked for tinted or plain, and said once.
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
        Log log;
        TextureCache cache(renderer.get(), log);
        EXPECT_EQ(cache.tinted(row.file, {255, 0, 0, 255}), nullptr);
        SDL_Texture* standIn = cache.get(row.file);
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(cache.get(row.file), standIn);
        int w = 0, h = 0;
        SDL_QueryTexture(standIn, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w * h, 1);
        EXPECT_FALSE(cache.opaque(standIn));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message, "picture " + row.file.string() + ": " + why + "; it is left out, as a missing picture is");
    }
}

// What a player sees in the log, and what `tiga check` says, name the file and libpng's reason.
TEST(PngFile, APictureThatWillNotLoadIsNamedWithLibpngsReason) {
    TempDir dir;
    const auto file = dir.write("broken.png", cut(60));  // its header whole, its pixels cut short
    std::string reason;
    ASSERT_FALSE(readPng(file, reason));

    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    Log log;
    TextureCache cache(renderer.get(), log);
    EXPECT_EQ(cache.get(file), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "picture " + file.string() + " would not load (" + reason + "); its colour stands in"));

    PictureColour colour;
    std::string error;
    EXPECT_FALSE(readPictureColour(file, colour, error));
    EXPECT_EQ(error, file.string() + ": " + reason);
}

// An odd width, alpha from clear to nearly opaque, and a surface in another layout than the reader's.
TEST(PngFile, ASavedSurfaceReadsBackPixelForPixel) {
    SurfacePtr original(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < original->h; ++y)
        for (int x = 0; x < original->w; ++x) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(original->pixels) + y * original->pitch);
            row[x] = SDL_MapRGBA(original->format, Uint8(x * 40), Uint8(y * 60), Uint8(255 - x * y * 7), Uint8(x * 7 + y * 50));
        }
    TempDir dir;
    std::string why;
    ASSERT_TRUE(writePng(original.get(), dir.path / "saved.png", why)) << why;

    SurfacePtr read = readPng(dir.path / "saved.png", why);
    ASSERT_TRUE(read) << why;
    SurfacePtr expected(SDL_ConvertSurfaceFormat(original.get(), kPictureFormat, 0));
    ASSERT_EQ(read->w, 7);
    ASSERT_EQ(read->h, 5);
    for (int y = 0; y < read->h; ++y)
        for (int x = 0; x < read->w; ++x) EXPECT_EQ(pixelAt(*read, x, y), pixelAt(*expected, x, y)) << "at " << x << "," << y;
}

TEST(PngFile, AFileThatCannotBeWrittenIsAReason) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, kPictureFormat));
    std::string why;
    EXPECT_FALSE(writePng(surface.get(), "/no/such/folder/shot.png", why));
    EXPECT_FALSE(why.empty());
}

// A JPEG made here by SDL2_image itself, read through the table opened on the first such picture.
TEST(PictureFile, AJpegIsReadThroughSdlImageIntoTheSameLayout) {
    SurfacePtr plain(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(plain.get(), nullptr, SDL_MapRGBA(plain->format, 200, 100, 50, 255));
    TempDir dir;
    const auto file = dir.path / "plain.JPG";
    ASSERT_EQ(IMG_SaveJPG(plain.get(), file.c_str(), 95), 0) << IMG_GetError();

    std::string why;
    SurfacePtr read = readPicture(file, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->format->format, kPictureFormat);
    Rgba centre = pixelAt(*read, 8, 8);
    EXPECT_NEAR(centre.r, 200, 3);
    EXPECT_NEAR(centre.g, 100, 3);
    EXPECT_NEAR(centre.b, 50, 3);
    EXPECT_EQ(centre.a, 255);

    // Named .png, a JPEG is read all the same: its header picks the reader, not its name.
    std::filesystem::copy_file(file, dir.path / "plain.png");
    SurfacePtr renamed = readPicture(dir.path / "plain.png", why);
    ASSERT_TRUE(renamed) << why;
    EXPECT_EQ(pixelAt(*renamed, 8, 8), centre);
}

// Files a general picture library would decode by their bytes, each a few dozen bytes that claim a picture
// of gigabytes: refused from their signature whatever their names, before anything is allocated (the
// sanitizers stop the test at an allocation that large), and said once as a picture that will not load.
TEST(PictureFile, AFileOfAnotherFormatIsRefusedByItsSignatureWhateverItsName) {
    auto bytes = [](std::string_view text) { return std::vector<unsigned char>(text.begin(), text.end()); };
    // A BMP's file and info headers (30000 x 30000, 24 bits); a GIF's screen and image of 65535 x 65535.
    const std::string bmp =
        std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x30\x75\0\0\x30\x75\0\0\x01\0\x18\0", 30) + std::string(40, '\0');
    const std::string gif =
        std::string("GIF89a\xff\xff\xff\xff\0\0\0\x2c\0\0\0\0\xff\xff\xff\xff\0\x02\x02\x44\x01\0\x3b", 29);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60000" height="60000"/>)";
    struct Row {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Row rows[] = {
        {"zebra.jpg", bmp, "a BMP picture; pictures are PNG or JPEG files"},
        {"kiwi.jpeg", gif, "a GIF picture; pictures are PNG or JPEG files"},
        {"kiwi.png", gif, "a GIF picture; pictures are PNG or JPEG files"},
        {"lychee.jpg", svg, "an SVG picture; pictures are PNG or JPEG files"},
        {"notes.jpg", "shopping: rice, eggs", "neither a PNG nor a JPEG picture; pictures are PNG or JPEG files"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const auto file = dir.write(row.name, bytes(row.bytes));
        std::string why;
        bool tooLarge = true;
        EXPECT_FALSE(readPicture(file, why, &tooLarge));
        EXPECT_EQ(why, row.why);
        EXPECT_FALSE(tooLarge);

        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
        Log log;
        TextureCache cache(renderer.get(), log);
        EXPECT_EQ(cache.get(file), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].message, "picture " + file.string() + " would not load (" + why + "); its colour stands in");
    }
    // A file that is not there or holds nothing says so, not that it is of no format.
    TempDir dir;
    std::string why;
    EXPECT_FALSE(readPicture(dir.path / "gone.jpg", why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    EXPECT_FALSE(readPicture(dir.write("empty.png", {}), why));
    EXPECT_EQ(why, "the file is empty");
}

// Decoded pixels are held to the header that was checked: neither larger than shown nor of another size.
TEST(PictureFile, DecodedPixelsMustMatchTheHeaderCheckedBeforeDecoding) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 16, 9, 32, kPictureFormat));
    EXPECT_EQ(decodedSizeProblem(*pixels, {16, 9}), "");
    EXPECT_EQ(decodedSizeProblem(*pixels, {16, 10}), "the picture decoded to 16 x 9 pixels, where its header says 16 x 10");
    SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 8193, 1, 32, kPictureFormat));
    EXPECT_EQ(decodedSizeProblem(*wide, {8193, 1}),
              "the picture is 8193 x 1 pixels; pictures up to 8192 pixels a side and 32 megapixels in all are shown");
}

}  // namespace
}  // namespace tiga
