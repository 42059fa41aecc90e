// Whether a font file opens and draws, as `tiga check` asks of each font under fonts/.
#include "platform/sdl/font_check.h"

#include <gtest/gtest.h>

#include "tests/support/damaged_font.h"
#include "tests/support/temp_folder.h"

namespace tiga {
namespace {

TEST(FontCheck, AShippedFontOpensAndABrokenOneSaysWhy) {
    const std::filesystem::path andika = TIGA_TEST_CONTENT "/fonts/Andika-Regular.ttf";
    std::string why;
    EXPECT_TRUE(fontOpens(andika, why)) << why;

    // Every damaged row but the plain text and the empty one is made from these working bytes, so
    // the damage alone explains the refusal.
    const std::string bytes = test::TempFolder::read(andika);
    struct Row {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Reasons are compared whole. The last row is the one that loads and fails only when drawn, so
    // a check that merely opened the file would miss it.
    const Row rows[] = {
        {"cut in half", bytes.substr(0, bytes.size() / 2), "Couldn't load font file"},
        {"its first tenth", bytes.substr(0, bytes.size() / 10), "Couldn't load font file"},
        {"a text", "not a font", "Couldn't load font file"},
        {"empty", "", "the file is empty"},
        {"its outlines overwritten", test::withGlyphsOverwritten(bytes), "its letters would not draw (Text has zero width)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempFolder dir("font-check");
        // The first three rows expect the same reason, so one left over from the row before could
        // pass for a new one.
        why.clear();
        EXPECT_FALSE(fontOpens(dir.write("Broken.ttf", row.bytes), why));
        EXPECT_EQ(why, row.reason);
    }
    // Refused by its size, before a byte of it is read.
    test::TempFolder dir("font-check");
    std::string huge = dir.write("Huge.ttf", bytes);
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30);
    // Here the last row's reason is still in the string, so the exact match below also shows that
    // a new reason replaces the old text and is not added to it.
    EXPECT_FALSE(fontOpens(huge, why));
    EXPECT_EQ(why, "the file is 2048 MiB; fonts of at most 32 MiB are read");
    why.clear();
    EXPECT_FALSE(fontOpens("/no/such/font.ttf", why));
    EXPECT_EQ(why, "the file could not be read");
}

}  // namespace
}  // namespace tiga
