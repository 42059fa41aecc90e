// The font cache with fonts that cannot be used: said once, each, and another font draws in their place.
#include "platform/sdl/font_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "tests/support/damaged_font.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

const std::string kAndika = TIGA_TEST_CONTENT "/fonts/Andika-Regular.ttf";

// Counts log entries, not occurrences: an entry that holds the text twice still adds one.
int linesSaying(const Log& log, const std::string& what) {
    int said = 0;
    for (const LogEntry& e : log.entries()) said += e.message.find(what) != std::string::npos;
    return said;
}

// False for a null font, and for one that opened but cannot render: SDL_ttf then returns no
// surface.
bool draws(TTF_Font* font) {
    SurfacePtr line(font ? TTF_RenderUTF8_Blended(font, "Hello", SDL_Color{0, 0, 0, 255}) : nullptr);
    return line != nullptr;
}

TEST(FontCache, ADefaultFontThatDrawsNothingIsSaidOnceAndAnotherStandsIn) {
    test::TempFolder content("font-cache");
    content.write("fonts/Andika-Regular.ttf", test::withGlyphsOverwritten(test::TempFolder::read(kAndika)));
    Log log;
    FontCache fonts(log);
    // The sizes run 30, 31, 32, so a fault remembered per size would be logged three times and
    // fail the counts of one below.
    for (int paint = 0; paint < 3; ++paint) {
        for (std::string_view name : {"", "Andika-Regular", "NoSuchFont"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(draws(fonts.get(content.path(), name, 30 + paint)));
        }
        fonts.endPaint();
    }
    EXPECT_EQ(linesSaying(log, "Andika-Regular.ttf cannot be used: its letters would not draw"), 1);
    EXPECT_EQ(linesSaying(log, "the default font cannot be used; " + kAndika + " stands in for it"), 1);
}

TEST(FontCache, AFontFileTooLargeIsRefusedByItsSizeUnread) {
    test::TempFolder content("font-cache");
    std::string huge = content.write("fonts/Poster-Bold.ttf", test::TempFolder::read(kAndika));
    // The file still begins with a whole working font, so only its size can refuse it. The wide
    // type matters: 2 << 30 is 2147483648, one more than a 32-bit int holds.
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30);  // sparse: reading it would take seconds and 2 GiB
    Log log;
    FontCache fonts(log);
    EXPECT_TRUE(draws(fonts.get(content.path(), "Poster-Bold", 30)));  // the default font
    EXPECT_EQ(linesSaying(log, "font " + huge + " cannot be used: the file is 2048 MiB; fonts of at most 32 MiB are read"), 1);
}

TEST(FontCache, AFontNameThatLeavesTheContentFolderOpensNothingThere) {
    test::TempFolder root("font-cache");
    root.write("Outside.ttf", test::TempFolder::read(kAndika));
    // Makes content/fonts exist, since on Linux "../../Outside.ttf" resolves only through a real
    // folder; without it the font could fail to open for the wrong reason.
    root.write("content/fonts/README.md", "the fonts of a level");
    Log log;
    FontCache fonts(log);
    EXPECT_TRUE(draws(fonts.get(root / "content", "../../Outside", 30)));  // the game's default font
    EXPECT_EQ(linesSaying(log, "font \"../../Outside\" would leave the content folder; Andika-Regular stands in"), 1);
    // The refusal quotes the name without its extension, so an entry with "Outside.ttf" would mean
    // the file itself had been reported on.
    EXPECT_EQ(linesSaying(log, "Outside.ttf"), 0);
}

}  // namespace
}  // namespace tiga
