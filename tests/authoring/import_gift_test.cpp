// Importing GIFT: which questions become quiz questions, words or pairs, and the notes on the rest.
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

TEST(GiftImport, MultipleChoiceAndTrueFalseBecomeQuestionsAndTheRestIsNotedWithItsLine) {
    const ImportResult result = importText(ImportFormat::Gift, ImportKind::Quiz, fixture("kinds.gift"), withContent());
    // An assertion, so the test stops here if the import failed: the document would be empty and
    // the later checks would only add noise.
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.items, 5);
    EXPECT_EQ(result.leftOut, 6);
    // The 100 and 20 are what a question gets when the options set no bonus and no time. A star
    // marks a right answer, so "*4 {four}" is a single answer whose braces are text, and this
    // question has two right answers.
    EXPECT_EQ(readBack(result.output),
              "What colour is a banana? Pick one. {100,20} (Yes, a ripe banana is yellow.) : *Yellow Blue Purple Black\n"
              "Which sum is right: 2 + 2 = 4 or 2 + 2 = 5?\nChoose one. {100,20} (Two and two make four.) : *4 {four} 5 *four\n"
              "The sun is a star. {100,20} (Yes, it is our nearest star.) : *True False\n"
              "Cats can fly. {100,20} : True *False\n"
              "Which is a fruit? {100,20} : *An apple A chair A door A shoe A sock\n");
    EXPECT_EQ(notesOf(result),
              "4: the feedback of one answer is not carried over: a question has one follow-up\n"
              "14: the feedback of one answer is not carried over: a question has one follow-up\n"
              "18: a matching question is not a multiple-choice question: left out\n"
              "24: an essay question is not a multiple-choice question: left out\n"
              "26: a numerical question is not a multiple-choice question: left out\n"
              "28: a text without answers in { } is not a multiple-choice question: left out\n"
              "30: a short-answer question is not a multiple-choice question: left out\n"
              "32: 5 answers: all kept, but the shipped levels show only four\n"
              "34: a question with one answer to choose from: left out\n");
}

// The same file is read for the two other kinds. What the quiz import leaves out is now the
// material, and the choice questions are what gets a note.
TEST(GiftImport, MatchingQuestionsGivePairsAndShortAnswersGiveWords) {
    const ImportResult pairs = importText(ImportFormat::Gift, ImportKind::Pairs, fixture("kinds.gift"), withContent());
    ASSERT_EQ(pairs.error, "");
    // Items are counted as they are written: one matching question with three lines gives 3.
    EXPECT_EQ(pairs.items, 3);
    EXPECT_EQ(pairs.output,
              "[\n"
              "  {\n    \"firstText\": \"cat\",\n    \"secondText\": \"kucing\"\n  },\n"
              "  {\n    \"firstText\": \"dog\",\n    \"secondText\": \"anjing\"\n  },\n"
              "  {\n    \"firstText\": \"bird\",\n    \"secondText\": \"burung\"\n  }\n"
              "]\n");
    // The notes are searched, not compared whole: it is enough that a question the quiz import
    // keeps is refused here, and under its own line number.
    EXPECT_NE(notesOf(pairs).find("4: a multiple-choice question is not a matching question: left out\n"), std::string::npos);

    const ImportResult words = importText(ImportFormat::Gift, ImportKind::Words, fixture("kinds.gift"), withContent());
    ASSERT_EQ(words.error, "");
    EXPECT_EQ(words.items, 1);
    // The place where the answers stood becomes a gap in the hint, so the sentence still reads as
    // a clue to the word.
    EXPECT_EQ(words.output, "[\n  {\n    \"word\": \"kitten\",\n    \"textHint\": \"A baby cat is called a _____.\"\n  }\n]\n");
    // A word entry has room for one spelling. The first right answer is taken, and any other is
    // reported rather than dropped in silence.
    EXPECT_NE(notesOf(words).find("30: only the first right answer, \"kitten\", is the word: one more left out\n"),
              std::string::npos);
}

// The counterpart of the mixed file: each question here has a form that carries over whole, so a
// single note of any sort is a failure. The right answer's position varies, which shows that
// answers keep the order of the file.
TEST(GiftImport, TheAnimalsFileImportsWhole) {
    const ImportResult result = importText(ImportFormat::Gift, ImportKind::Quiz, fixture("animals.gift"), withContent());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(notesOf(result), "");
    EXPECT_EQ(readBack(result.output),
              "How many legs does a spider have? {100,20} (Yes! A spider has eight legs.) : *Eight Six Four Two\n"
              "Which animal has a very long neck? {100,20} (Right! A giraffe can eat leaves from tall trees.) : A duck *A giraffe A rabbit A frog\n"
              "Which animal gives us milk? {100,20} : A bee A snake *A cow A fish\n"
              "What does a duck say? {100,20} (Well done! Ducks say \"quack, quack\".) : Moo *Quack Woof Baa\n"
              "Which animal can fly? {100,20} : A cat A horse A turtle *A bird\n");
}

TEST(GiftImport, SyntaxCases) {
    // One small GIFT text with what it must become. Both results are compared whole, so an
    // unexpected note fails a case as surely as a wrong question does.
    struct Case {
        const char* what;
        std::string gift;
        std::string questions;  // as readBack renders them
        // Empty means that the import must give no note at all.
        std::string notes;
    };
    // In the cases about broken questions, a good one, "Ok? {T}", follows. Without it nothing
    // would be imported and the result would be an error instead of a note; with it, the case also
    // shows that reading picks up again after the blank line, even where a "}" is missing. In the
    // first case two answers weigh 50 each and both count as right, while -100 and 0 count as
    // wrong. Feedback on a right answer becomes the follow-up, as in the escaped case; feedback on
    // a wrong one is noted and dropped, as with the dry sea.
    const Case cases[] = {
        {"weights: positive is right, zero and negative are wrong",
         "Pick the colours. {~%50%Red ~%50%Blue ~%-100%Chair ~%0%Table}", "Pick the colours. {100,20} : *Red *Blue Chair Table\n", ""},
        {"escaped markers stay text in answers and feedback",
         "Which is a sum? {=1 \\= 1 #Yes\\: \\#1 ~1 \\~ 2}", "Which is a sum? {100,20} (Yes: #1) : *1 = 1 1 ~ 2\n", ""},
        {"answers in the middle of the sentence leave a gap",
         "I eat {=rice ~stones ~chairs} every day.", "I eat _____ every day. {100,20} : *rice stones chairs\n", ""},
        {"true/false in long form, with only a wrong answer's feedback",
         "The sea is dry. {FALSE#Look again: the sea is water.}", "The sea is dry. {100,20} : True *False\n",
         "1: the feedback of one answer is not carried over: a question has one follow-up\n"},
        {"a question over several lines, Windows line breaks, a markdown marker",
         "// a comment\r\n[markdown]What is\r\n  red? {\r\n=An apple\r\n~The sky\r\n}\r\n", "What is red? {100,20} : *An apple The sky\n", ""},
        {"the question's text is XML-escaped",
         "Is 3 < 5 & 5 > 3? {T}", "Is 3 < 5 & 5 > 3? {100,20} : *True False\n", ""},
        {"no right answer", "Which one? {~a ~b}\n\nOk? {T}", "Ok? {100,20} : *True False\n", "1: no answer is right: left out\n"},
        {"answers never closed", "Which one? {=a ~b\n\nOk? {T}", "Ok? {100,20} : *True False\n",
         "1: no \"}\" closes the answers: left out\n"},
        {"text before the first answer", "Which one? {a =b ~c}\n\nOk? {T}", "Ok? {100,20} : *True False\n",
         "1: text before the first answer (each answer starts with = or ~): left out\n"},
        {"pairs mixed with answers", "Match. {=a -> b ~c}\n\nOk? {T}", "Ok? {100,20} : *True False\n",
         "1: some answers are pairs (with ->) and some are not: left out\n"},
        {"a question without text", "{=a ~b}\n\nOk? {T}", "Ok? {100,20} : *True False\n", "1: a question without text: left out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult result = importText(ImportFormat::Gift, ImportKind::Quiz, c.gift, withContent());
        // This leaves the whole test, not just this turn of the loop, so cases after a failed
        // import do not run.
        ASSERT_EQ(result.error, "");
        // Reading the document back, rather than comparing its XML, also proves that characters
        // such as < and & were escaped: unescaped they would break the reading.
        EXPECT_EQ(readBack(result.output), c.questions);
        EXPECT_EQ(notesOf(result), c.notes);
    }
}

}  // namespace
}  // namespace tiga::test
