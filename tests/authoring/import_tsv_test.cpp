// Importing TSV: headers or the plain column order, spreadsheet quoting, short lines, per-line bonus and time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/import.h"
#include "tests/authoring/import_rig.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "quiz/question_document.h"

namespace tiga::test {
namespace {

// The header names the columns, and the options fill in for cells that are empty or unusable.
TEST(TsvImport, AHeaderSaysWhichColumnIsWhich) {
    ImportOptions options = withContent();
    // Neither value is what a question gets by default (100 and 20), so a fallback to these
    // options can be told from a fallback to the defaults.
    options.bonus = 50;
    options.time = 30;
    const ImportResult result = importText(ImportFormat::Tsv, ImportKind::Quiz, fixture("quiz.tsv"), options);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.items, 4);
    EXPECT_EQ(result.leftOut, 1);
    // Only the first question has a usable bonus and time of its own, 200 and 15. The third keeps
    // the line break inside its quoted cell.
    EXPECT_EQ(readBack(result.output),
              "What colour is the sky on a sunny day? {200,15} [images/pictures/cloud] (The sky is blue when there are "
              "no clouds.) : *Blue Green Red Brown\n"
              "Ani said \"Selamat pagi\". What did she say? {50,30} : *Good morning Good night Thank you\n"
              "Nasi goreng is\nfried rice. Is it food? {50,30} : *Yes No\n"
              "Which animal is in this picture? {50,30} : *A kangaroo A cat A dog\n");
    EXPECT_EQ(notesOf(result),
              "1: column 10, \"Colour\", is not a column the importer knows: its cells are left out\n"
              "4: 2 cells: a question needs its text, a right answer and a wrong answer: left out\n"
              "5: bonus \"lots\" is not a whole number from 0: 50 kept\n"
              "7: time \"0\" is not a whole number from 1: 30 kept\n"
              "7: no picture \"kangaroo\" in images/: the question keeps no picture\n");
}

TEST(TsvImport, WordsAndPairsWithAndWithoutAHeader) {
    const ImportResult words = importText(ImportFormat::Tsv, ImportKind::Words, fixture("words.tsv"), withContent());
    ASSERT_EQ(words.error, "");
    // A hint picture is written only when one was found, so "ice cream" and "bird" have no such
    // field.
    EXPECT_EQ(words.output,
              "[\n"
              "  {\n    \"word\": \"cat\",\n    \"textHint\": \"kucing\",\n    \"imageHint\": \"images/pictures/cat\"\n  },\n"
              "  {\n    \"word\": \"dog\",\n    \"textHint\": \"anjing\",\n    \"imageHint\": \"images/pictures/dog\"\n  },\n"
              "  {\n    \"word\": \"ice cream\",\n    \"textHint\": \"es krim\"\n  },\n"
              "  {\n    \"word\": \"bird\",\n    \"textHint\": \"burung\"\n  }\n"
              "]\n");
    EXPECT_EQ(notesOf(words),
              "4: 1 cell past the last column left out\n"
              "4: picture \"../secret\" is not inside images/: the word keeps no picture\n"
              "5: the word \"cat\" is there already: left out\n"
              "6: no word in the word column: left out\n");

    const ImportResult pairs = importText(ImportFormat::Tsv, ImportKind::Pairs, fixture("pairs.tsv"), withContent());
    ASSERT_EQ(pairs.error, "");
    EXPECT_EQ(pairs.output,
              "[\n"
              "  {\n    \"firstText\": \"red\",\n    \"secondText\": \"merah\"\n  },\n"
              "  {\n    \"firstText\": \"blue\",\n    \"secondText\": \"biru\"\n  },\n"
              "  {\n    \"firstText\": \"yellow\",\n    \"secondText\": \"kuning\"\n  }\n"
              "]\n");
    // Too few cells cost the pair, while one too many costs only the extra cell.
    EXPECT_EQ(notesOf(pairs),
              "4: 1 cell: a pair needs its first text and its second: left out\n"
              "5: 1 cell past the last column left out\n");
}

TEST(TsvImport, LinesAsSpreadsheetsWriteThem) {
    struct Case {
        const char* what;
        std::string tsv;
        std::string questions;
        std::string notes;
    };
    // The byte-order mark must go before the header is matched, or the first column would be
    // called something other than "question". In the reordered header both wrong columns count,
    // and "The sky" comes before the right answer because its column does. Inside quotes a doubled
    // quote gives one quote mark, and the tab reads back as a space. A quote that never closes
    // must not swallow the cells after it, so it stays as text. Two columns may both be called
    // "right", and each gives a right answer.
    const Case cases[] = {
        {"no header: question, right, then any number of wrong answers",
         "Which is red?\tAn apple\tThe sky\tGrass\tMilk\tSnow\n", "Which is red? {100,20} : *An apple The sky Grass Milk Snow\n",
         "1: 5 answers: all kept, but the shipped levels show only four\n"},
        {"a byte-order mark, Windows line breaks, empty lines and lines of empty cells",
         "\xEF\xBB\xBFquestion\tanswer\twrong\r\n\r\n\t\t\r\nWhich is red?\tAn apple\tThe sky\r\n",
         "Which is red? {100,20} : *An apple The sky\n", ""},
        {"header names in any case and spelling, in any order; answers keep the order of their columns",
         "Wrong answer 1\tCORRECT\tQuestion Text\tWRONG_2\tseconds\n" "The sky\tAn apple\tWhich is red?\tGrass\t12\n",
         "Which is red? {100,12} : The sky *An apple Grass\n", ""},
        {"a quoted cell holds tabs, quotes and line breaks; spaces around cells go",
         "\"Which\tis \"\"red\"\"?\"\t  An apple  \t\"The sky\"\n", "Which is \"red\"? {100,20} : *An apple The sky\n", ""},
        {"a quote that never closes is only a quote mark",
         "\"Which is red?\tAn apple\tThe sky\n", "\"Which is red? {100,20} : *An apple The sky\n", ""},
        {"two right answers",
         "question\tright\tright\twrong\nWhich are fruit?\tAn apple\tA mango\tA chair\n",
         "Which are fruit? {100,20} : *An apple *A mango A chair\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult result = importText(ImportFormat::Tsv, ImportKind::Quiz, c.tsv, withContent());
        // Stops the whole test at the first case that fails to import; a mismatch below lets the
        // other cases go on.
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(readBack(result.output), c.questions);
        EXPECT_EQ(notesOf(result), c.notes);
    }
}

// Once a line is taken as a header, the plain column order is no longer a fallback: a column the
// kind needs and the header does not name is an error for the whole file.
TEST(TsvImport, AHeaderWithoutTheColumnsAKindNeedsIsAnError) {
    // Each text has a data line under its header, so the error comes from the header and not from
    // a lack of rows. The third header has names that other imports use, but none for the second
    // half of a pair.
    const struct {
        ImportKind kind;
        std::string tsv, error;
    } cases[] = {
        {ImportKind::Quiz, "question\twrong\nWhich?\tNo\n", "the header has no \"right\" (or \"answer\", \"correct\") column"},
        {ImportKind::Quiz, "question\tright\tpicture\nWhich?\tYes\tcat\n", "the header has no \"wrong\" (or \"wrong1\", \"wrong2\"...) column"},
        {ImportKind::Pairs, "english\tpicture\tword\ncat\tx\ty\n", "the header has no \"second\" (or \"back\", \"translation\") column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsv);
        const ImportResult result = importText(ImportFormat::Tsv, c.kind, c.tsv, withContent());
        EXPECT_EQ(result.error, c.error);
        // A file refused for its header gives no partial document, even though its lines hold
        // text.
        EXPECT_EQ(result.output, "");
    }
}

}  // namespace
}  // namespace tiga::test
