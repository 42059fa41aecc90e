// The levels of a word game: which entry is laid out when, as what tiles, how they are scrambled, the
// level-ups from one size to the next, and the victory when a size has no entry.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "platform/random.h"
#include "tests/words/words_rig.h"

namespace tiga::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Each test builds a scene, gives it a list of entries, lets begin() play the first frame, and
// then plays frames or solves words while it reads the controller's fields, the tiles, the texts
// and the sounds played. The list and any random seed must be set before begin(), because the
// first word is laid out in that frame. Tables build a new scene for each row, so no clock, score
// or blanked entry carries over to the next.
TEST(WordsLevels, AnEmptyListLaysOutNothingStopsTheClockAndIsNeverWon) {
    WordsScene s;
    s.words({});
    s.begin();
    EXPECT_THAT(s.tiles(), IsEmpty());
    EXPECT_EQ(s.grid().childCount(), 1u) << "the template alone";
    EXPECT_FALSE(s.game->timeRunning);
    s.seconds(10);
    EXPECT_EQ(s.game->timeLeft, 60);
    EXPECT_FALSE(s.game->isGameOver);
    EXPECT_FALSE(s.shown("VictoryCanvas"));
    EXPECT_EQ(s.played("victory"), 0);
    // The pause screen still leads out.
    s.key("Cancel");
    EXPECT_TRUE(s.shown("PauseCanvas"));
}

TEST(WordsLevels, AListOfEmptyTextsIsWonAfterTheWaitAndOneSecond) {
    struct Case {
        const char* scene;
        float wait;  // the tile template's "LetterSpawn", or 0.5 s without one
    } cases[] = {{"CS_Words", 0.4f}, {"CS_WordsNoSpawn", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        WordsScene s(c.scene);
        s.words({"", "   "});
        s.begin();
        EXPECT_THAT(s.tiles(), IsEmpty());
        EXPECT_EQ(s.textAt("LevelText"), "Level 1");
        EXPECT_FALSE(s.game->timeRunning);
        // The readings stand 0.05 s to either side of each change. With a wait of 0.4 s they fall
        // at 0.35 s and 0.45 s around the win, then at 1.35 s and 1.45 s around the victory
        // screen, due at 1.4 s.
        s.seconds(c.wait - 0.05f);
        EXPECT_FALSE(s.game->isGameOver);
        s.seconds(0.1f);
        EXPECT_TRUE(s.game->isGameOver) << "won: the victory routine waits";
        s.seconds(0.9f);
        EXPECT_FALSE(s.shown("VictoryCanvas"));
        s.seconds(0.1f);
        EXPECT_TRUE(s.shown("VictoryCanvas"));
        EXPECT_EQ(s.played("victory"), 1);
        EXPECT_EQ(s.played("level_up"), 0);
        EXPECT_EQ(s.game->timeLeft, 60) << "no word, no clock";
    }
}

TEST(WordsLevels, APlainListIsPlayedWithoutHints) {
    WordsScene s("CS_WordsPlain");
    s.game->randomizeList = false;
    // Hints are asked for, so the checks below show that entries without any leave both hint
    // objects hidden.
    s.game->showHintAtStart = true;
    s.begin();
    EXPECT_EQ(s.game->completeWord, "cat");
    EXPECT_FALSE(s.shown("TextHint"));
    EXPECT_FALSE(s.shown("ImageHint"));
    s.untilPressable();
    s.solveAndGoOn();
    EXPECT_EQ(s.game->completeWord, "dog");
    EXPECT_EQ(s.game->score, 100);
}

// Sizes are played from the smallest up by one; a level whose size has no entry left ends it early, and
// the first size that has none at all wins the game.
TEST(WordsLevels, EachSizeIsPlayedInTurnUntilOneHasNoEntry) {
    struct Word {
        const char* written;
        // The number in "LevelText", which counts the sizes played and not the letters: the
        // smallest size is level 1, whatever its length.
        int level;
    };
    struct Case {
        const char* name;
        std::vector<std::string> list;
        std::vector<Word> played;
        // Entries beyond a gap. With words of 3 and 5 letters, size 4 finds nothing and the game
        // is won, so "horse" stays in the list.
        std::vector<std::string> neverPlayed;
    } cases[] = {
        {"a gap between 3 and 5 letters", {"cat", "horse", "dog"}, {{"cat", 1}, {"dog", 1}}, {"horse"}},
        {"fewer entries than wordsPerLevel", {"fish", "cat", "dog", "frog"}, {{"cat", 1}, {"dog", 1}, {"fish", 2}, {"frog", 2}}, {}},
        {"sentences by their words", {"I am here", "we go", "  up  on top"}, {{"we go", 1}, {"I am here", 2}, {"up on top", 2}}, {}},
        {"a blank entry is no size", {"  ", "cat", "", "dog"}, {{"cat", 1}, {"dog", 1}}, {}},
        {"the smallest first, wherever it is listed", {"tiger", "owl", "bird"}, {{"owl", 1}, {"bird", 2}, {"tiger", 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScene s;
        s.inOrder(c.list);
        s.begin();
        s.untilPressable();
        for (const Word& w : c.played) {
            SCOPED_TRACE(w.written);
            EXPECT_EQ(s.game->completeWord, w.written);
            EXPECT_EQ(s.textAt("LevelText"), "Level " + std::to_string(w.level));
            s.solveAndGoOn();
        }
        // Room for the wait before the win, up to 0.5 s, and the one second of the victory
        // routine.
        s.seconds(1.5f);
        EXPECT_TRUE(s.shown("VictoryCanvas"));
        EXPECT_THAT(s.tiles(), IsEmpty());
        // The level number has already gone up when the search for the next size comes back empty:
        // a last word on level 2 ends the game at "Level 3".
        EXPECT_EQ(s.textAt("LevelText"), "Level " + std::to_string(c.played.back().level + 1)) << "the size that found nothing";
        EXPECT_EQ(s.game->score, 100.0f * static_cast<float>(c.played.size()));
        // What still has content was never played. Entries that were blank from the start have
        // size 0 and are left out, so they do not look like unplayed words.
        std::vector<std::string> left;
        for (const WordWithHints& e : *s.game->wordsWithHints)
            if (entryOf(e.word).size() > 0) left.push_back(e.word);
        EXPECT_THAT(left, ElementsAreArray(c.neverPlayed)) << "a played entry is blanked in the list";
    }
}

TEST(WordsLevels, TheFifthWordOfASizeBringsTheLevelUpAndTheFirstFourDoNot) {
    WordsScene s;
    // Five words of three letters fill the first level, and "fish" gives the next size an entry,
    // so the level-up does not run into a victory.
    s.inOrder({"cat", "dog", "cow", "pig", "hen", "fish"});
    s.begin();
    s.untilPressable();
    EXPECT_FALSE(s.shown("TimeBonusText")) << "hidden at start";
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("word " + std::to_string(i));
        s.solveAndGoOn();
        EXPECT_EQ(s.game->score, 100.0f * static_cast<float>(i));
        EXPECT_EQ(s.textAt("LevelText"), "Level 1");
        // The count includes the word now laid out: after the first solved word it is 2, and a new
        // level starts again at 1.
        EXPECT_EQ(s.game->wordsCount, i + 1);
        EXPECT_FALSE(s.shown("TimeBonusText"));
        EXPECT_EQ(s.played("level_up"), 0);
    }
    EXPECT_EQ(s.game->completeWord, "hen");
    s.solve();
    EXPECT_EQ(s.game->score, 500);
    // The level-up comes once the correct clip has played: the clock stops and takes 5 s more.
    float clock = 0;
    int frames = 0;
    // The clock stopping marks the start of the level-up. The limit of 60 frames ends the loop
    // after one second if that never comes.
    while (s.game->timeRunning && frames++ < 60) {
        clock = s.game->timeLeft;
        s.play(1);
    }
    // 30 frames of 1/60 s make the 0.5 s; the tolerance leaves room for a couple of frames either
    // way.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.5f, 0.05f) << "0.6 s after the swap ended";
    // The clock may run for one more frame between the last reading and the stop: from 40 s, both
    // 45 and 44.983 pass.
    EXPECT_NEAR(s.game->timeLeft, clock + 5, kFrame + 1e-3f);
    EXPECT_TRUE(s.shown("TimeBonusText"));
    EXPECT_EQ(s.textAt("TimeBonusText"), "+5");
    EXPECT_EQ(s.textAt("LevelText"), "Level 1");
    EXPECT_THAT(s.tiles(), IsEmpty());
    clock = s.game->timeLeft;
    s.seconds(0.1f);
    EXPECT_EQ(s.game->timeLeft, clock) << "the clock stands through the level-up";
    s.seconds(0.1f);
    EXPECT_EQ(s.textAt("LevelText"), "Level 2");
    EXPECT_EQ(s.game->lettersCount, 4);
    EXPECT_EQ(s.game->wordsCount, 1);
    EXPECT_EQ(s.game->completeWord, "fish");
    EXPECT_TRUE(s.game->timeRunning);
    EXPECT_EQ(s.played("level_up"), 1);
    EXPECT_EQ(s.game->score, 500) << "a level-up itself brings no points";
}

TEST(WordsLevels, TheTilesTakePressesOnlyOnceTheirClipHasPlayed) {
    WordsScene s;
    s.inOrder({"cat"});
    s.begin();
    ASSERT_EQ(s.tiles().size(), 3u);
    // The two readings lie on either side of the 0.4 s spawn clip, at 0.35 s and 0.45 s. The same
    // press is made at both, so only the time can explain the different result.
    s.seconds(0.35f);
    for (GameObject* t : s.tiles()) EXPECT_FALSE(WordsScene::pressable(*t));
    s.press(0);
    EXPECT_FALSE(s.game->letterCurrent);
    s.seconds(0.1f);
    for (GameObject* t : s.tiles()) EXPECT_TRUE(WordsScene::pressable(*t));
    s.press(0);
    EXPECT_EQ(s.game->letterCurrent.get(), s.tile(0));
}

TEST(WordsLevels, AWordIsATilePerLetterAndASentenceATilePerWordOnWiderCells) {
    struct Case {
        const char* text;
        // Listed in the order of the solution. The tiles on the grid are scrambled, so they are
        // compared without regard to order.
        std::vector<std::string> tiles;
        // The tiles' texts joined without spaces, which is what currentWord holds; the spoken text
        // below keeps single spaces between words.
        const char* solution;
        const char* said;
        // A single word keeps cells 100 wide. A sentence gets its units without spaces times 50,
        // divided by its number of words: "we play" has 6 units and 2 words, so 6 * 50 / 2 = 150.
        Vec2 cell;
    } cases[] = {
        {"cat", {"c", "a", "t"}, "cat", "cat", {100, 100}},
        {"aaa", {"a", "a", "a"}, "aaa", "aaa", {100, 100}},
        {"caf\xC3\xA9", {"c", "a", "f", "\xC3\xA9"}, "caf\xC3\xA9", "caf\xC3\xA9", {100, 100}},
        // Two letters of the word, the second outside 16 bits: three units, two tiles.
        {"a\xF0\x9F\x98\x80", {"a", "\xF0\x9F\x98\x80"}, "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", {100, 100}},
        // 7 units * 50 / 3 words, in whole numbers: 116.
        {"I am here", {"I", "am", "here"}, "Iamhere", "I am here", {116, 100}},
        {"  I  am here ", {"I", "am", "here"}, "Iamhere", "I am here", {116, 100}},
        {"we play", {"we", "play"}, "weplay", "we play", {150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        WordsScene s;
        s.inOrder({c.text});
        s.begin();
        EXPECT_THAT(s.order(), UnorderedElementsAreArray(c.tiles));
        // The extra child is the tile template, which stays in the grid beside the tiles made from
        // it.
        EXPECT_EQ(s.grid().childCount(), c.tiles.size() + 1) << "no tile for a space";
        EXPECT_EQ(s.game->currentWord, c.solution);
        EXPECT_EQ(s.game->completeWord, c.said);
        EXPECT_EQ(s.grid().GetComponent<GridLayout>()->cellSize, c.cell);
        EXPECT_TRUE(s.game->timeRunning);
        s.untilPressable();
        if (std::string(c.text) == "aaa") {
            s.swap(0, 2);  // tiles alike may be laid out in order: a swap still checks the word
        } else {
            s.solve();
        }
        EXPECT_EQ(s.game->score, 100);
        EXPECT_THAT(s.speech().spoken, ElementsAreArray({std::string(c.said)}));
        for (GameObject* t : s.tiles()) {
            EXPECT_TRUE(WordsScene::playing(*t, "LetterCorrect"));
            EXPECT_FALSE(WordsScene::pressable(*t));
        }
        s.seconds(0.65f);
        EXPECT_EQ(s.grid().childCount(), 1u) << "the solved tiles are removed";
    }
}

TEST(WordsLevels, WithoutRandomizeListEntriesOfOneSizeComeInListOrder) {
    WordsScene s;
    // Size comes before list order: "fish" is listed second but waits until the three words of
    // three letters are done.
    s.inOrder({"cow", "fish", "ant", "bee", "duck"});
    s.begin();
    s.untilPressable();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(s.game->completeWord);
        s.solveAndGoOn();
    }
    EXPECT_THAT(seen, ElementsAreArray({"cow", "ant", "bee", "fish", "duck"}));
}

TEST(WordsLevels, RandomizeListShufflesTheListScriptsOwnList) {
    // All of one length, so the word played first is the first of the shuffled list and not merely
    // the shortest.
    std::vector<std::string> list = {"cow", "ant", "bee", "pig", "hen", "elk"};
    std::set<std::string> firsts;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WordsScene s;
        s.engine.random().InitState(seed);
        s.words(list);
        s.begin();
        firsts.insert(s.game->completeWord);
        const auto* script = s.engine.findByPath("GameController")->GetComponent<KwilWordsWithHints>();
        // Both hold the same list object, so what the game shuffles and blanks can be read through
        // the script.
        ASSERT_EQ(script->wordsWithHints, s.game->wordsWithHints);
        std::vector<std::string> now;
        // The word being played is already blanked in the list, so completeWord is put back in its
        // place before comparing with the full list.
        for (const WordWithHints& e : *script->wordsWithHints) now.push_back(e.word.empty() ? s.game->completeWord : e.word);
        EXPECT_THAT(now, UnorderedElementsAreArray(list));
        EXPECT_EQ((*script->wordsWithHints)[0].word, "") << "the first of the shuffled list is played";
    }
    // A single seed may well leave "cow" in front, so the shuffle is judged over all six.
    EXPECT_GT(firsts.size(), 1u) << "six seeds, and the list always began with the same word";
}

// The scramble as its rule goes, replayed on a copy of the engine's draws, before a solved order is
// turned round: over every child of the grid (those it had, then the tiles as made), the child at each
// place in turn goes to the front on a draw above 0.5, else to the back. Tiles are 0, 1, ...
std::vector<int> coinOrder(uint64_t seed, std::vector<int> children, int tiles) {
    Random random;
    random.InitState(seed);
    for (int i = 0; i < tiles; ++i) children.push_back(i);
    // The place moves on, not the child, so a child sent to the back can be drawn for again while
    // another is skipped. From -1, 0, 1 with draws high, low, high: -1 stays in front, 0 goes to
    // the back giving -1, 1, 0, then 0 is met again at the last place and goes to the front,
    // giving 0, -1, 1.
    for (size_t k = 0; k < children.size(); ++k) {
        int child = children[k];
        children.erase(children.begin() + static_cast<long>(k));
        if (random.value() > 0.5f)
            children.insert(children.begin(), child);
        else
            children.push_back(child);
    }
    return children;
}

TEST(WordsLevels, AWordOfUnlikeTilesIsNeverLaidOutInOrder) {
    // Negative numbers mark hidden children, so they can be told from the tiles, which count from
    // 0.
    constexpr int kTemplate = -1, kOther = -2;  // another hidden child of the grid, which the game hides too
    struct Grid {
        const char* name;
        std::vector<int> children;
    } grids[] = {{"the template alone", {kTemplate}}, {"the template first", {kTemplate, kOther}}, {"the template last", {kOther, kTemplate}}};
    // How often the coins left the tiles in order behind a hidden child at the front of the grid.
    int solvedBehindTemplate = 0, solvedBehindOther = 0;
    for (const Grid& g : grids)
        for (const char* text : {"ab", "abc", "go up"}) {
            std::vector<std::string> want = entryOf(text).tiles;
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(std::string(g.name) + ", \"" + text + "\", seed " + std::to_string(seed));
                WordsScene s;
                if (g.children.size() > 1) {
                    // The new child comes after the template; it is moved to the front only for
                    // the row that lists it first. The order matters because the scramble draws
                    // for hidden children too.
                    GameObject& other = s.grid().AddChild("Spacer");
                    if (g.children.front() == kOther) other.SetAsFirstSibling();
                }
                // Seeded once the scene is built, so the game's draws start where those of the
                // replay do.
                s.engine.random().InitState(seed);
                s.inOrder({text});
                s.begin();
                ASSERT_EQ(s.tiles().size(), want.size());
                // Must hold for each seed, including those whose draws give the solved order,
                // which the game then has to change.
                EXPECT_NE(s.reads(), s.game->currentWord);

                std::vector<int> coins = coinOrder(seed, g.children, static_cast<int>(want.size()));
                std::vector<int> tiles;
                for (int c : coins)
                    if (c >= 0) tiles.push_back(c);
                // Tiles are numbered in the order of the solution, so ascending numbers mean the
                // coins left the word solved. The exact layout is not compared then, because the
                // game turns it round.
                if (std::is_sorted(tiles.begin(), tiles.end())) {
                    // Adds 1 when the template ended up in front. If a tile is in front, neither
                    // counter moves.
                    solvedBehindTemplate += coins.front() == kTemplate;
                    solvedBehindOther += coins.front() == kOther;
                } else {
                    // Left as the coins put it: the replay draws as the game does.
                    std::vector<std::string> laid;
                    for (int c : tiles) laid.push_back(want[static_cast<size_t>(c)]);
                    EXPECT_THAT(s.order(), ElementsAreArray(laid));
                }
            }
        }
    // Proves that the 360 runs (3 grids, 3 texts, 40 seeds) did meet the solved order behind each
    // kind of hidden child; without that, the checks above could pass with the case never tried.
    EXPECT_GT(solvedBehindTemplate, 0);
    EXPECT_GT(solvedBehindOther, 0);
}

}  // namespace
}  // namespace tiga::test
