// A word scene its authors got wrong: one line for each fault, naming the object, logged with the scene's
// name when the game starts, and the game plays on with what it has; and the warnings `tiga check` adds.
#include <gmock/gmock.h>

#include <functional>

#include "tests/words/words_rig.h"
#include "words/words_problems.h"

namespace tiga::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Checks what is said about a badly made word scene, before and during play. Each table row makes
// a new scene, changes it, and asks wordsSceneProblems or wordsSceneWarnings about its root before
// begin. The game is then started: a problem must be logged as the same line with the scene's name
// in front, while a warning must not be logged at all. This helper makes an object impossible to
// find under the name the game looks for; its path must exist, since the result is used unchecked.
void rename(WordsScene& s, const char* path, const char* name) { s.engine.findByPath(path)->name = name; }

// Each row has exactly one fault, so one line is expected both from the check and in the log.
TEST(WordsProblems, EachIsOneLineNamingTheObjectAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(WordsScene&)> spoil;
        const char* where;  // the start of the line, after the scene's name
        const char* says;
    } cases[] = {
        {"no grid", "CS_WordsStart", [](WordsScene& s) { rename(s, "LettersGrid", "Grid"); }, "GameController: ",
         "no shown object \"LettersGrid\""},
        {"no tile template", "CS_WordsStart", [](WordsScene& s) { rename(s, "LettersGrid/Letter", "Tile"); },
         "GameController: ", "LettersGrid has no child \"Letter\""},
        {"a template without its text", "CS_WordsStart", [](WordsScene& s) { rename(s, "LettersGrid/Letter/Text", "Label"); },
         "GameController: ", "the tile template LettersGrid/Letter has no \"Text\" child"},
        {"no level caption", "CS_WordsStart", [](WordsScene& s) { s.engine.findByPath("LevelText")->SetActive(false); },
         "GameController: ", "no shown object \"LevelText\""},
        {"a hint button without its label", "CS_WordsStart", [](WordsScene& s) { rename(s, "ButtonHint/Text", "Label"); },
         "GameController: ", "ButtonHint has no shown child \"Text\""},
        {"a word longer than the grid", "CS_WordsStart", [](WordsScene& s) { s.words({"cat", "abcdefghijklmnopqrstu"}); },
         "GameController: ", "\"abcdefghijklmnopqrstu\" makes 21 tiles, but LettersGrid shows 20 of them"},
        {"a word of one letter", "CS_WordsStart", [](WordsScene& s) { s.words({"cat", "I"}); }, "GameController: ",
         "KwilWordsWithHints.wordsWithHints.1 \"I\" is one tile: with nothing to swap it with, it can never be solved"},
        {"a list script without a controller", "CS_WordsStray", [](WordsScene&) {}, "Stray: ",
         "KwilWords has no KwilGameController on its object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScene s(c.scene);
        // The stray row is left with the list its scene gives it. For the others a good word goes
        // in first, so that the row's fault is the only one.
        if (std::string(c.scene) != "CS_WordsStray") s.inOrder({"cat"});
        // After inOrder, so the rows that spoil the list itself replace "cat" with their own
        // words.
        c.spoil(s);
        // Taken before the game starts, so the log can be compared with what the check alone finds
        // in the scene.
        std::vector<std::string> checked = wordsSceneProblems(s.engine.sceneRoot());
        s.begin();
        std::string scene = std::string(c.scene) + ": ";
        // Has to stop the row on failure, because checked[0] is read next.
        ASSERT_THAT(checked, ElementsAre(AllOf(StartsWith(c.where), HasSubstr(c.says))));
        EXPECT_THAT(s.problems(), ElementsAre(scene + checked[0])) << "logged once, with the scene's name";
        // In the start-screen rows this key ends that screen, so the two seconds are really
        // played. The fault must not be logged again in that time, nor end the game.
        s.key("Cancel");
        s.seconds(2);
        EXPECT_EQ(s.problems().size(), 1u);
        EXPECT_FALSE(s.game->isGameOver);
    }
}

// Most rows are about sizes that are never reached. Levels start at the smallest size and grow by
// lettersIncrease, and the game is won when no entry has the next size: "cat" and "dog" have 3
// letters, nothing has 4, so "horse" with 5 is never played.
TEST(WordsProblems, WarningsNameWhatTheGameAllowsButAnAuthorMayNotMean) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(WordsScene&)> set;
        // Matched by position, so the texts must stand in the order the warnings come in; each is
        // only a part of its line.
        std::vector<const char*> says;  // one warning each, in order
    } cases[] = {
        {"none", "CS_WordsStart", [](WordsScene& s) { s.words({"cat", "fish"}); }, {}},
        {"no start screen", "CS_Words", [](WordsScene& s) { s.words({"cat"}); }, {"startCanvas is not set"}},
        {"a gap in sizes", "CS_WordsStart", [](WordsScene& s) { s.words({"cat", "horse", "dog"}); },
         {"KwilWordsWithHints.wordsWithHints.1 \"horse\" is never played: no entry has 4 letters, so the game is won after the "
          "3-letter words and never gets to 5 letters"}},
        {"a gap in sentences", "CS_WordsStart", [](WordsScene& s) { s.words({"I am", "I can see you"}); },
         {"\"I can see you\" is never played: no entry has 3 words, so the game is won after the 2-word sentences and never gets "
          "to 4 words"}},
        {"a size the growth steps over", "CS_WordsStart",
         [](WordsScene& s) {
             // The sizes are 2, 3, 4, 2 and 5. Growing by 2 from 2 plays sizes 2 and 4 and then
             // finds nothing of size 6, so "cat" is stepped over and "horse" is never reached: two
             // warnings, in list order.
             s.words({"up", "cat", "frog", "on", "horse"});
             s.game->lettersIncrease = 2;
         },
         {"\"cat\" is never played: the levels start at 2 letters and grow by 2 (lettersIncrease), so they play 2 and 4 letters, "
          "never 3; the game is won after the 4-letter words",
          "\"horse\" is never played: the levels start at 2 letters and grow by 2 (lettersIncrease), so they play 2 and 4 letters, "
          "never 5; the game is won after the 4-letter words"}},
        {"words and sentences beyond a gap", "CS_WordsStart", [](WordsScene& s) { s.words({"go", "we go", "fish"}); },
         {"the list holds words and sentences",
          "\"fish\" is never played: no entry has size 3, so the game is won after the entries of size 2 and never gets to size 4"}},
        {"a template without the clip to wait for", "CS_WordsNoSpawn", [](WordsScene& s) { s.words({"cat"}); },
         {"the tile template LettersGrid/Letter has an Animation without a clip \"LetterSpawn\"", "startCanvas is not set"}},
        {"hints at start that would cost", "CS_WordsStart",
         [](WordsScene& s) {
             s.words({"cat"});
             // Set on the list script, where a scene has this setting, and not on the controller.
             // hintBonusLoss keeps its 0.5, which is what the warning is about.
             s.engine.findByPath("GameController")->GetComponent<KwilWordsWithHints>()->showHintAtStart = true;
         },
         {"showHintAtStart is on, so hintBonusLoss goes with it at 1, not 0.5"}},
        {"hints at start at 1", "CS_WordsStart",
         [](WordsScene& s) {
             s.words({"cat"});
             auto* list = s.engine.findByPath("GameController")->GetComponent<KwilWordsWithHints>();
             list->showHintAtStart = true;
             // The only difference from the row before: at 1 the two settings agree and the
             // warning goes away.
             list->hintBonusLoss = 1;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScene s(c.scene);
        c.set(s);
        std::vector<std::string> warnings = wordsSceneWarnings(s.engine.sceneRoot());
        // The loop below takes its count from the warnings and indexes the expected texts with it,
        // so the two sizes must be equal first.
        ASSERT_EQ(warnings.size(), c.says.size());
        for (size_t i = 0; i < warnings.size(); ++i) EXPECT_THAT(warnings[i], AllOf(StartsWith("GameController: "), HasSubstr(c.says[i])));
        // The two checks must not overlap: what is only warned about is not also a problem.
        EXPECT_THAT(wordsSceneProblems(s.engine.sceneRoot()), IsEmpty());
        s.begin();
        EXPECT_THAT(s.problems(), IsEmpty()) << "warnings are not logged";
    }
}

}  // namespace
}  // namespace tiga::test
