// The text cache on its own: best fit found on measurements and checked on the rendering, texts held to
// the longest a text may be.
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/text_limits.h"

namespace tiga {
namespace {

// Text is laid out through a TextCache on a software renderer, so the tests need no window. The
// fit tests check the chosen size against SDL_ttf's own rendering, and they read the cache's
// running count of renderings before and after a request to learn its cost. The length test asks
// for an over-long text and for its cut start, and expects one raster and one log message.
struct Cache {
    Log log;
    // The order of these members matters: each is built from those above it and destroyed before
    // them, so the surface outlives the renderer that draws into it.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    FontCache fonts{log};
    TextCache texts{renderer.get(), fonts, log};
    const std::filesystem::path content = TIGA_TEST_CONTENT;

    TextRaster& get(const std::string& text, int pixelSize, int width, int fitHeight) {
        return texts.get({text, "", pixelSize, width, TextAlignment::MiddleCenter, fitHeight}, content);
    }
    // Whether SDL_ttf's own rendering at `size` fits the box: what best fit must agree with.
    bool rendersInside(const std::string& text, int size, int width, int height) {
        // A failed rendering gives null and counts as not fitting. The width is checked as well as
        // the height, since the wrap width is only a request.
        SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(fonts.get(content, "", size), text.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(width)));
        return s && s->h <= height && s->w <= width;
    }
};

// Appends whole pieces, then cuts to the exact byte count: 1400 bytes of a 47-byte sentence take
// 30 pieces, 1410 bytes, less 10. The piece must not be empty, or the loop never ends.
std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    out.resize(bytes);
    return out;
}

TEST(TextCacheFit, BestFitIsTheLargestSizeThatRendersInsideTheBox) {
    const std::string story = repeated("The cat sat on the mat and looked at the rain. ", 1400);
    struct Row {
        const char* what;
        std::string text;
        int pixelSize, width, height;
    };
    const Row rows[] = {
        {"a question that fits as asked", "Which animal says moo?", 48, 900, 200},
        {"a question that must shrink", "Which of these animals lives in the sea and has eight long arms?", 60, 500, 150},
        {"line breaks and a blank line", "Read the words:\n\ncat, hat, mat\nWhich one is a pet?", 50, 600, 260},
        {"words wider than the box", "Supercalifragilistic extraordinarily long words", 64, 180, 400},
        {"a long story in a question card", story, 48, 1100, 300},
        {"letters beyond English", "¿Dónde está la bibliothèque? Ça va, naïve café owner!", 44, 420, 120},
        {"a narrow box", "Apples and pears and plums", 40, 90, 500},
    };
    Cache cache;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one cache, so only the difference belongs to this row.
        int before = cache.texts.rendered();
        TextRaster& raster = cache.get(row.text, row.pixelSize, row.width, row.height);
        ASSERT_TRUE(raster.glyphs);
        EXPECT_LE(cache.texts.rendered() - before, TextCache::fitRenders);
        EXPECT_LE(raster.height, row.height);
        EXPECT_LE(raster.width, row.width);
        EXPECT_TRUE(cache.rendersInside(row.text, raster.pixelSize, row.width, row.height));
        // A shrunk text must overflow at one size more, which proves the choice is the largest; a
        // text kept at its asked size has no larger one to try.
        if (raster.pixelSize < row.pixelSize) {
            EXPECT_FALSE(cache.rendersInside(row.text, raster.pixelSize + 1, row.width, row.height)) << raster.pixelSize;
        }
    }
}

TEST(TextCacheFit, ATextAlreadyLaidOutInItsBoxCostsNoRendering) {
    Cache cache;
    const std::string question = "What do we need when it rains all day long?";
    cache.get(question, 60, 400, 120);
    int rendered = cache.texts.rendered();
    cache.get(question, 60, 400, 120);
    EXPECT_EQ(cache.texts.rendered(), rendered);
}

TEST(TextCacheLimits, ATextBeyondTheLongestIsDrawnAsItsStartAndSaidOnce) {
    Cache cache;
    const std::string nine = repeated("The cat sat on the mat and looked at the rain. ", 9'000'000);
    for (int fitHeight : {0, 300}) {
        SCOPED_TRACE(fitHeight);
        TextRaster& whole = cache.get(nine, 40, 1000, fitHeight);
        ASSERT_TRUE(whole.glyphs);
        TextRaster& start = cache.get(std::string(withinLength(nine)), 40, 1000, fitHeight);
        EXPECT_EQ(&whole, &start);  // the same text to the cache
    }
    // Both heights ask for the full text from the same cache, yet the message may appear once. The
    // text is ASCII, so its bytes and characters number the same.
    int said = 0;
    for (const LogEntry& e : cache.log.entries()) said += e.message.find("9000000 characters") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace tiga
