// How an entry's text becomes tiles: a word a tile per letter, a sentence a tile per word, its size, its
// solution and how it is said.
#include <gmock/gmock.h>

#include "words/word_lists.h"
#include "words/word_text.h"

namespace tiga {
namespace {

using ::testing::ElementsAreArray;

TEST(WordText, AnEntryIsAWordOfLettersOrASentenceOfWords) {
    struct Case {
        const char* text;
        std::vector<std::string> tiles;
        const char* solution;
        const char* written;
        bool sentence;
        size_t size;
        size_t units;  // of the text as given
    } cases[] = {
        {"cat", {"c", "a", "t"}, "cat", "cat", false, 3, 3},
        {"aaa", {"a", "a", "a"}, "aaa", "aaa", false, 3, 3},
        {"I am here", {"I", "am", "here"}, "Iamhere", "I am here", true, 3, 9},
        {"  I  am here ", {"I", "am", "here"}, "Iamhere", "I am here", true, 3, 13},
        {" cat ", {"c", "a", "t"}, "cat", "cat", false, 3, 5},
        {"   ", {}, "", "", false, 0, 3},
        {"", {}, "", "", false, 0, 0},
        // U+1F600 takes two 16-bit units but is one letter, so one tile.
        {"a\xF0\x9F\x98\x80" "b", {"a", "\xF0\x9F\x98\x80", "b"}, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80" "b", false, 4, 4},
        // Letters past ASCII within 16 bits count one each.
        {"caf\xC3\xA9", {"c", "a", "f", "\xC3\xA9"}, "caf\xC3\xA9", "caf\xC3\xA9", false, 4, 4},
        {"\xC3\xA9t\xC3\xA9 \xE1\xBB\x87", {"\xC3\xA9t\xC3\xA9", "\xE1\xBB\x87"}, "\xC3\xA9t\xC3\xA9\xE1\xBB\x87",
         "\xC3\xA9t\xC3\xA9 \xE1\xBB\x87", true, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Entry e = entryOf(c.text);
        EXPECT_THAT(e.tiles, ElementsAreArray(c.tiles));
        EXPECT_EQ(e.solution, c.solution);
        EXPECT_EQ(e.written, c.written);
        EXPECT_EQ(e.sentence, c.sentence);
        EXPECT_EQ(e.size(), c.size);
        EXPECT_EQ(textUnits(c.text), c.units);
    }
}

TEST(WordText, LettersAreWholeSequencesAndAStrayByteStandsAlone) {
    EXPECT_THAT(lettersOf("\xF0\x9F\x98\x80\xC3\xA9"), ElementsAreArray({"\xF0\x9F\x98\x80", "\xC3\xA9"}));
    // A continuation byte without its lead, and a sequence cut short at the end.
    EXPECT_THAT(lettersOf("\x80" "a\xF0\x9F"), ElementsAreArray({"\x80", "a", "\xF0\x9F"}));
    EXPECT_EQ(textUnits("\x80" "a"), 2u);
}

// An entry a scene lists carries a text hint, blank when it has none written; `null` is no hint at all.
TEST(WordText, AListedEntryHasABlankTextHintUnlessItSaysNull) {
    struct Case {
        const char* json;
        std::optional<std::string> textHint;
        const char* error;  // part of the one error, or nothing
    } cases[] = {
        {R"({"word": "cat"})", std::string(), nullptr},
        {R"({"word": "cat", "textHint": "kucing"})", std::string("kucing"), nullptr},
        {R"({"word": "cat", "textHint": null})", std::nullopt, nullptr},
        {R"({"word": "cat", "textHint": 3})", std::string(), "textHint: expected a text, found 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ReadContext ctx("scenes/Level.json", nullptr, nullptr, false);
        WordWithHints entry;
        valueType<WordWithHints>().read(&entry, Json::parse(c.json), ctx);
        EXPECT_EQ(entry.word, "cat");
        EXPECT_EQ(entry.textHint, c.textHint);
        if (c.error) {
            ASSERT_EQ(ctx.errors().size(), 1u);
            EXPECT_THAT(ctx.errors()[0], ::testing::HasSubstr(c.error));
        } else {
            EXPECT_TRUE(ctx.ok()) << ctx.errors()[0];
        }
    }
}

}  // namespace
}  // namespace tiga
