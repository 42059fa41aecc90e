// Scenario lines split into words: quotes, escapes, comments, and the rest of a line kept as written.
#include <gtest/gtest.h>

#include "app/scenario_parser.h"

namespace tiga {
namespace {

struct WordsCase {
    std::string line;
    std::vector<std::string> words;
    // One flag per word, in the same order as `words`.
    std::vector<bool> quoted;
};

class ScenarioWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ScenarioWords, SplitAsWritten) {
    ScenarioLine line = parseScenarioLine(GetParam().line, 1);
    // Checked first, since a line with an error need not have useful words.
    EXPECT_EQ(line.error, "");
    std::vector<std::string> texts;
    std::vector<bool> quoted;
    for (auto& w : line.words) {
        texts.push_back(w.text);
        quoted.push_back(w.quoted);
    }
    EXPECT_EQ(texts, GetParam().words);
    EXPECT_EQ(quoted, GetParam().quoted);
}

// A tab or carriage return at the ends of a line is dropped, so files with Windows line ends read
// the same. An empty pair of quotes still makes a word, marked as quoted.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioWords,
    ::testing::Values(
        WordsCase{"expect text Canvas/Title \"Hello, # big world\"",
                  {"expect", "text", "Canvas/Title", "Hello, # big world"}, {false, false, false, true}},
        WordsCase{"press LettersGrid/#3   # the fourth letter", {"press", "LettersGrid/#3"}, {false, false}},
        WordsCase{"\tframes 10\r", {"frames", "10"}, {false, false}},
        WordsCase{"expect spoken \"say \\\"hi\\\" \\\\ \\n\"", {"expect", "spoken", "say \"hi\" \\ \n"}, {false, false, true}},
        WordsCase{"expect field A/B.c \"\"", {"expect", "field", "A/B.c", ""}, {false, false, false, true}},
        // A quote inside a word does not make the word a quoted text.
        WordsCase{"set A/T.list [\"a b\",1]", {"set", "A/T.list", "[a b,1]"}, {false, false, false}},
        WordsCase{"# only a comment", {}, {}}));

TEST(ScenarioParser, RestOfLineKeepsJsonAsWrittenWithoutTheComment) {
    ScenarioLine line = parseScenarioLine("set Grid/Cells.sizes [1, \"a # b\", 3]  # three sizes", 4);
    // Words count from 0, so 2 skips "set" and the path. Unlike the split words, the rest keeps
    // its quotes, which a JSON reader needs.
    EXPECT_EQ(line.restFrom(2), "[1, \"a # b\", 3]");
    // A place past the last word gives an empty text, not an error.
    EXPECT_EQ(line.restFrom(9), "");
}

TEST(ScenarioParser, AnOpenQuoteIsAnError) {
    ScenarioLine line = parseScenarioLine("expect text Title \"no end", 1);
    // Columns count from 1: "expect text Title " takes 18, so the quote stands at 19.
    EXPECT_EQ(line.error, "a closing quote for the text that begins at column 19");
}

TEST(ScenarioParser, SkipsBlankAndCommentLinesButKeepsLineNumbers) {
    auto lines = parseScenario("# a scenario\n\nframes 1\n   \n  # more\nexpect scene A\n\"open");
    // Of seven lines, the two comments and two blanks are left out. The faulty last line stays in
    // the list with its error, so one bad line does not lose the others.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[1].code, "expect scene A");
    EXPECT_EQ(lines[2].number, 7);
    EXPECT_NE(lines[2].error, "");
}

}  // namespace
}  // namespace tiga
