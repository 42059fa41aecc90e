// The small text helpers: trimming, extensions, paths that stay inside their folder, and the place of a
// byte offset.
#include "platform/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/diagnostic.h"

namespace tiga {
namespace {

TEST(Trim, TakesOffTheGivenSpaceAtBothEndsOnly) {
    const struct {
        std::string text;
        std::string_view space;
        std::string trimmed;
    } cases[] = {
        {" \t a b \r\n", kAsciiSpace, "a b"},
        {"\f\va\v", kAsciiSpace, "a"},
        {"\f\va\v", " \t\n\r", "\f\va\v"},
        {" \n ", kAsciiSpace, ""},
        {"", kAsciiSpace, ""},
        {"\xc2\xa0x", kAsciiSpace, "\xc2\xa0x"},  // a no-break space is no ASCII space
    };
    for (const auto& c : cases) EXPECT_EQ(trim(c.text, c.space), c.trimmed) << c.text;
}

TEST(WithoutExtension, DropsOnlyTheLastPartsExtension) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"scenes/menu.json", "scenes/menu"}, {"a.b/c.tar.gz", "a.b/c.tar"}, {"sounds.v2/click", "sounds.v2/click"},
        {"plain", "plain"},                   {"", ""},
    };
    for (auto [path, stem] : cases) EXPECT_EQ(withoutExtension(path), stem) << path;
}

TEST(StaysInsideFolder, RefusesEveryWayOut) {
    for (std::string_view path : {"images/cat", "a/b.c/d", "..x", "x.."}) EXPECT_TRUE(staysInsideFolder(path)) << path;
    for (std::string_view path : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "./a", "a//b", "a/", "a\\..\\b"})
        EXPECT_FALSE(staysInsideFolder(path)) << path;
    EXPECT_FALSE(staysInsideFolder(std::string_view("a\0b", 3)));
}

TEST(PlaceOfOffset, CountsLinesAndTheLettersBeforeIt) {
    const std::string text = "ab\nc\xc3\xa9" "d\n\nz";
    const std::pair<size_t, TextPlace> cases[] = {
        {0, {1, 1}}, {2, {1, 3}}, {3, {2, 1}}, {6, {2, 3}},  // é is two bytes and one letter
        {5, {2, 3}},                                         // inside é: the letter it belongs to is counted
        {8, {3, 1}}, {9, {4, 1}}, {100, {4, 2}},             // past the end: the end
    };
    for (auto [offset, place] : cases) {
        const TextPlace got = placeOfOffset(text, offset);
        EXPECT_EQ(got, place) << offset << ": " << got.line << ":" << got.column;
    }
}

}  // namespace
}  // namespace tiga
