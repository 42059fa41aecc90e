// Texts held to the longest a text may be, cut between letters, and quoted short in messages.
#include "platform/text_limits.h"

#include <gtest/gtest.h>

namespace tiga {
namespace {

TEST(TextLimits, ATextIsCutAfterItsLastWholeLetterWithinTheLimit) {
    struct Row {
        const char* what;
        std::string text;
        size_t limit;
        std::string kept;
    };
    const Row rows[] = {
        {"shorter", "cat", 5, "cat"},
        {"as long as the limit", "cats!", 5, "cats!"},
        {"longer", "elephant", 3, "ele"},
        {"letters of two bytes", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
        {"a letter of four bytes at the cut", "ab\xf0\x9f\x90\xb1z", 3, "ab\xf0\x9f\x90\xb1"},
        // Never more than four bytes to a letter, whatever the bytes: 9 stray ones are three letters.
        {"stray bytes", std::string(9, '\x80'), 2, std::string(8, '\x80')},
        {"nothing kept", "abc", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(withinLength(row.text, row.limit), row.kept);
        std::string cut = row.text;
        EXPECT_EQ(cutToLength(cut, row.limit), row.kept.size() < row.text.size());
        EXPECT_EQ(cut, row.kept);
    }
    EXPECT_EQ(characterCount("na\xc3\xafve"), 5u);
    EXPECT_EQ(characterCount(std::string(9, '\x80')), 3u);
}

TEST(TextLimits, AMessageQuotesTheStartOfATextOnOneLine) {
    EXPECT_EQ(quotedForMessage("ninety"), "\"ninety\"");
    EXPECT_EQ(quotedForMessage(std::string(61, 'a')), "\"" + std::string(60, 'a') + "...\"");
    EXPECT_EQ(quotedForMessage("two\nlines"), "\"two lines\"");
}

}  // namespace
}  // namespace tiga
