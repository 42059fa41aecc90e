// Files the importers cannot use: each gets one line that says what was found and what to do, and no output.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/import.h"
#include "tests/authoring/import_rig.h"

namespace tiga::test {
namespace {

// Feeds text straight to importText, with no command line or output file between, and pins the
// whole wording of each refusal. A refused text must give an error, an empty output and a count of
// 0 together, so that a caller never finds half a document beside an error. The first test goes
// through wrong formats, encodings and files with nothing to import; the other two cover size,
// first of the text read and then of the document it would become. They share no state, and each
// case is a separate call with default options.
TEST(ImportInput, BadFilesGiveOneClearErrorAndNothingElse) {
    struct Case {
        ImportFormat format;
        ImportKind kind;
        std::string text;
        std::string error;
    };
    // Both lengths are spelled out because every second byte of the text is NUL: 2 bytes of byte
    // order mark, then 6 characters of 2 bytes each.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("W\0h\0i\0c\0h\0?\0", 12);
    // The cases cover each reason from several sides. UTF-16 is recognised without a byte order
    // mark too, in either byte order, from where the NULs fall, while a lone NUL is reported with
    // its line. A byte order mark followed by only a line break still counts as empty. In the last
    // case each of the two rows lacks one side of its pair, hence "2 left out". The essay case
    // renames the first "shortanswer" (11 letters) in the fixture so that no question of that type
    // remains.
    const Case cases[] = {
        {ImportFormat::Gift, ImportKind::Quiz, fixture("kinds.xml"), "the file is XML (a Moodle XML export?), not GIFT: import it as moodle"},
        {ImportFormat::Gift, ImportKind::Quiz, fixture("quiz.tsv"), "no GIFT question in the file: no answers in { } (it has tabs: import it as tsv?)"},
        {ImportFormat::Moodle, ImportKind::Quiz, fixture("kinds.gift"),
         "the file is not XML: a Moodle XML export starts with <?xml or <quiz> (it has { }: import it as gift?)"},
        {ImportFormat::Moodle, ImportKind::Quiz, "<html><body>Quiz</body></html>", "the XML file's root is <html>, not <quiz>: it is no Moodle XML export"},
        {ImportFormat::Moodle, ImportKind::Quiz, "<quiz>\n<question type=\"multichoice\">\n</quiz>",
         "the file is not well-formed XML (line 3: Start-end tags mismatch)"},
        {ImportFormat::Moodle, ImportKind::Quiz, "<?xml version=\"1.0\"?>\n<quiz>\n</quiz>\n", "the <quiz> holds no <question>"},
        {ImportFormat::Tsv, ImportKind::Quiz, fixture("kinds.gift"),
         "the file has no tabs: TSV cells are separated by tabs (save it from the spreadsheet as tab-separated text); "
         "it has { }: import it as gift?"},
        {ImportFormat::Tsv, ImportKind::Words, "cat,kucing\ndog,anjing\n",
         "the file has no tabs: TSV cells are separated by tabs (save it from the spreadsheet as tab-separated text); "
         "this one looks like CSV"},
        {ImportFormat::Tsv, ImportKind::Quiz, fixture("kinds.xml"), "the file is XML (a Moodle XML export?), not TSV: import it as moodle"},
        {ImportFormat::Gift, ImportKind::Quiz, "", "the file is empty"},
        {ImportFormat::Moodle, ImportKind::Quiz, " \n\n", "the file is empty"},
        {ImportFormat::Tsv, ImportKind::Pairs, "\xEF\xBB\xBF\r\n", "the file is empty"},
        {ImportFormat::Gift, ImportKind::Quiz, "// only a comment\n\n$CATEGORY: animals\n",
         "the file holds only comments and categories: no question"},
        {ImportFormat::Gift, ImportKind::Quiz, "// only\r\n// comments\r\n", "the file holds only comments and categories: no question"},
        {ImportFormat::Gift, ImportKind::Quiz, utf16, "the file is UTF-16; save it as UTF-8"},
        {ImportFormat::Moodle, ImportKind::Quiz, "\xFE\xFF\0<\0q", "the file is UTF-16; save it as UTF-8"},
        {ImportFormat::Tsv, ImportKind::Quiz, std::string("W\0h\0y\0\t\0", 8), "the file is UTF-16; save it as UTF-8"},
        {ImportFormat::Gift, ImportKind::Quiz, std::string("\0W\0h\0i\0c\0h\0?\0 \0{", 16), "the file is UTF-16; save it as UTF-8"},
        // A stray NUL in UTF-8 text is no UTF-16: it is said where it is.
        {ImportFormat::Tsv, ImportKind::Words, std::string("cat\tkucing\ndog\t\0anjing\ncoffee\tkopi\n", 33),
         "the file holds a NUL byte (line 2), which no text has: it is no plain text file; save it as UTF-8 text"},
        {ImportFormat::Gift, ImportKind::Quiz, std::string("Is it hot? {T}\n\0\0\n", 18),
         "the file holds a NUL byte (line 2), which no text has: it is no plain text file; save it as UTF-8 text"},
        {ImportFormat::Tsv, ImportKind::Words, "cat\tkucing\ncoffee\tkopi\ncaf\xE9\tkafe\n",
         "the file is not UTF-8 (line 3 looks like Latin-1 or Windows-1252); save it as UTF-8"},
        {ImportFormat::Gift, ImportKind::Quiz, "Which is right? {=\xE0 ~b}",
         "the file is not UTF-8 (line 1 looks like Latin-1 or Windows-1252); save it as UTF-8"},
        {ImportFormat::Gift, ImportKind::Quiz, "Match. {=a -> b =c -> d}",
         "no multiple-choice or true/false question found (1 left out: see the warnings)"},
        {ImportFormat::Moodle, ImportKind::Words, fixture("kinds.xml").replace(fixture("kinds.xml").find("shortanswer"), 11, "essay"),
         "no short-answer question found: words come from those (7 left out: see the warnings)"},
        {ImportFormat::Tsv, ImportKind::Words, "word\thint\n", "no word found"},
        {ImportFormat::Tsv, ImportKind::Pairs, "cat\n\tkucing\n", "no pair found (2 left out: see the warnings)"},
    };
    for (const Case& c : cases) {
        // Some of the texts are whole fixture files, so the trace shows just the first 60 bytes.
        SCOPED_TRACE(c.text.substr(0, 60));
        const ImportResult result = importText(c.format, c.kind, c.text, {});
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.items, 0);
    }
}

TEST(ImportInput, TextOverTheLimitIsRefusedAndTheLimitItselfIsNot) {
    // This function needs only the size, so a file can be refused without holding 50 MiB of text
    // in memory.
    EXPECT_EQ(importTooLarge(50u * 1024 * 1024),
              "the file is 52428800 bytes, 35651584 bytes over the limit of 16 MiB (16777216 bytes); split it into smaller files");

    // A question, then a comment line long enough to bring the text to the limit exactly.
    std::string text = "Ok? {T}\n// ";
    // The padding continues the comment line, so the text grows to 16777216 bytes and still holds
    // exactly one question.
    text.resize(kImportLimit, 'x');
    const ImportResult atLimit = importText(ImportFormat::Gift, ImportKind::Quiz, text, {});
    EXPECT_EQ(atLimit.error, "");
    EXPECT_EQ(atLimit.items, 1);

    // One byte more is the smallest text that is refused, which also checks the singular "1 byte"
    // in the message.
    text += 'x';
    const ImportResult over = importText(ImportFormat::Gift, ImportKind::Quiz, text, {});
    EXPECT_EQ(over.error,
              "the file is 16777217 bytes, 1 byte over the limit of 16 MiB (16777216 bytes); split it into smaller files");
    EXPECT_EQ(over.output, "");
}

// Short questions write far more than they read: a file well within the limit may make a document the
// game would refuse whole.
TEST(ImportInput, AnOutputOverTheLimitIsRefusedAndNothingIsWritten) {
    std::string text;
    // Each question takes 9 bytes, so the text is 720000 bytes, far below the input limit. The
    // document passes 16777216 bytes once a question takes about 210 bytes in it.
    for (int i = 0; i < 80000; ++i) text += "Ok? {T}\n\n";
    const ImportResult result = importText(ImportFormat::Gift, ImportKind::Quiz, text, {});
    // Only the start and the end of the message are compared, so the exact size of the document
    // may change with its layout without breaking the test.
    EXPECT_TRUE(result.error.starts_with("the question document of 80000 questions would be ")) << result.error;
    EXPECT_TRUE(result.error.ends_with(" over the limit of 16 MiB (16777216 bytes), more than the game reads; split the "
                                       "file and import each part"))
        << result.error;
    EXPECT_EQ(result.output, "");
    // The questions themselves were readable, but since no document results, none of the 80000
    // counts as imported.
    EXPECT_EQ(result.items, 0);
}

}  // namespace
}  // namespace tiga::test
