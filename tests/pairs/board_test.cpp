// The boards of a pairs game: their sizes level after level, what each button shows, the order of the
// buttons in their groups, and the selection a board leaves.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "tests/pairs/pairs_rig.h"

namespace tiga::test {
namespace {

using ::testing::HasSubstr;

// A board has as many pairs as planned or as the list still holds: 20 pairs with 4, 2 and 8 give
// 4, 6, 8 and then the 2 left over. The slots follow the plan, two per planned pair, so that last
// board has 16 slots with 4 filled. The maximum does not limit the first board: 4 with a maximum
// of 2 gives 4, 2, 2. A count or maximum of 0 is logged and played as 1.
TEST(PairsBoards, GrowByTheIncreaseUpToTheMaximumUntilTheListIsUsedUp) {
    struct Case {
        const char* name;
        int list, count, increase, maximum;
        std::vector<int> boards;  // pairs on each board
        std::vector<int> slots;   // slots of pairsArray on each board
        const char* logged;       // "": nothing
    } cases[] = {
        {"26 pairs, the defaults", 26, 4, 2, 8, {4, 6, 8, 8}, {8, 12, 16, 16}, ""},
        {"20 pairs, the defaults", 20, 4, 2, 8, {4, 6, 8, 2}, {8, 12, 16, 16}, ""},
        {"3 pairs: a short board", 3, 4, 2, 8, {3}, {8}, ""},
        {"exactly 4 pairs", 4, 4, 2, 8, {4}, {8}, ""},
        {"no increase", 10, 4, 0, 8, {4, 4, 2}, {8, 8, 8}, ""},
        {"a maximum below the first board", 8, 4, 2, 2, {4, 2, 2}, {8, 4, 4}, ""},
        {"pairsCount 0", 3, 0, 0, 8, {1, 1, 1}, {2, 2, 2}, "GameController: YemoGameController.pairsCount is 0"},
        {"pairsMaximum 0", 6, 4, 2, 0, {4, 1, 1}, {8, 2, 2}, "GameController: YemoGameController.pairsMaximum is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairsScene s;
        s.textPairs(c.list);
        s.game->pairsCount = c.count;
        s.game->pairsIncrease = c.increase;
        s.game->pairsMaximum = c.maximum;
        s.begin();
        if (*c.logged)
            EXPECT_THAT(s.problems(), ::testing::ElementsAre(HasSubstr(std::string("CS_PairsText: ") + c.logged)));
        else
            EXPECT_THAT(s.problems(), ::testing::IsEmpty());
        // The buttons earlier boards put into the first group, which still count as its children.
        // In the 26-pair row it runs 0, 4, 10, 18 as the boards begin.
        size_t madeBefore = 0;
        for (size_t b = 0; b < c.boards.size(); ++b) {
            SCOPED_TRACE("board " + std::to_string(b + 1));
            EXPECT_EQ(s.textAt("LevelText"), "Level " + std::to_string(b + 1));
            EXPECT_EQ(s.buttonsIn(true).size(), static_cast<size_t>(c.boards[b]));
            EXPECT_EQ(s.buttonsIn(false).size(), static_cast<size_t>(c.boards[b]));
            EXPECT_EQ(s.game->pairsArray.size(), static_cast<size_t>(c.slots[b]));
            EXPECT_EQ(s.slotsFilled(), 2 * c.boards[b]) << "the rest of the slots stay empty";
            EXPECT_EQ(s.game->pairsLeft, c.boards[b]);
            EXPECT_EQ(s.group(true).childCount(), madeBefore + c.boards[b]) << "the old boards' buttons are hidden, not removed";
            madeBefore += c.boards[b];
            s.matchTextBoard();
            EXPECT_EQ(s.game->pairsLeft, 0);
            // The next board comes 0.5 s after the last match, so 0.55 s is just past it. After
            // the final board nothing is waited here, because the checks below time the victory
            // from that match.
            if (b + 1 < c.boards.size()) s.seconds(0.55f);
        }
        EXPECT_EQ(s.played("level_up"), static_cast<int>(c.boards.size()) - 1);
        EXPECT_EQ(s.game->score, 100.0f * static_cast<float>(c.list));
        // The last match: 0.5 s to the level-up, which finds the list used up; the victory 1 s after it.
        s.seconds(1.4f);
        EXPECT_FALSE(s.shown("VictoryCanvas"));
        EXPECT_TRUE(s.game->isGameOver) << "the victory routine is waiting";
        s.seconds(0.2f);
        EXPECT_TRUE(s.shown("VictoryCanvas"));
        EXPECT_EQ(s.textAt("LevelText"), "Level " + std::to_string(c.boards.size())) << "the victory builds no more boards";
        EXPECT_EQ(s.buttonsIn(true).size(), 0u) << "the last board is hidden";
    }
}

TEST(PairsBoards, EachPartShowsItsOwnSideOfThePair) {
    struct Part {
        bool imageOn;
        std::string picture;  // what the button's own image holds, shown or not
        bool textOn;
        std::string text, key;
    };
    struct Case {
        const char* scene;
        int texts;  // pairs put into the text list
        Part first, second;
    } cases[] = {
        // A word button keeps the template's picture, and a picture button the template's text, unseen.
        {"CS_PairsPictures", 0, {true, "cat", false, "(pair)", "Text1"}, {false, "card", true, "cat", "Text2"}},
        {"CS_PairsText", 3, {false, "card", true, "a1", "a1"}, {false, "card", true, "b1", "a1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        PairsScene s(c.scene);
        // Keeps the list's first pair in slots 0 and 1, which the rows describe. Buttons are made
        // in twos, the first part in the even slot and the second in the odd one, and the loop
        // over `k` relies on that.
        s.game->randomizePairs = false;
        s.textPairs(c.texts);
        s.begin();
        const GameObject& tmpl = *s.game->defaultButton;
        EXPECT_FALSE(tmpl.activeSelf());
        ASSERT_EQ(s.slotsFilled(), 6);
        for (int k = 0; k < 2; ++k) {
            const GameObject& b = *s.game->pairsArray[static_cast<size_t>(k)];
            const Part& want = k == 0 ? c.first : c.second;
            SCOPED_TRACE(k == 0 ? "first part" : "second part");
            EXPECT_EQ(b.parent(), &s.group(k == 0));
            EXPECT_TRUE(b.activeSelf());
            EXPECT_EQ(PairsScene::imageOn(b), want.imageOn);
            EXPECT_EQ(PairsScene::picture(b), want.picture);
            EXPECT_EQ(PairsScene::textOn(b), want.textOn);
            EXPECT_EQ(PairsScene::text(b), want.text);
            EXPECT_EQ(PairsScene::text(b, "Text2"), want.key);
            EXPECT_FALSE(b.child("Text2")->activeSelf()) << "the key is never shown";
            EXPECT_EQ(b.rect.localScale, tmpl.rect.localScale);
            EXPECT_EQ(b.worldPosition(), tmpl.worldPosition());
        }
    }
}

// The buttons' order in a group, by what they show.
std::vector<std::string> order(PairsScene& s, bool first) {
    // buttonsIn() leaves out the hidden buttons of earlier boards, so this is the order of the
    // current board alone.
    std::vector<std::string> out;
    for (GameObject* b : s.buttonsIn(first)) out.push_back(PairsScene::text(*b));
    return out;
}

TEST(PairsBoards, WithoutRandomizePairsTheBoardsTakeTheListInOrderAndOnlyTheButtonsAreMixed) {
    // Collected over all seeds and both groups, because a single mix may well leave a group in the
    // order it was made; demanding a change for each seed could fail by chance. What is fixed for
    // each seed is the content: a1 to a4, then the next six entries.
    bool mixed = false;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PairsScene s;
        s.engine.random().InitState(seed);
        s.game->randomizePairs = false;
        s.textPairs(10);
        s.begin();
        EXPECT_EQ((*s.game->pairsTextText)[0].firstText, "a1") << "the list keeps its order";
        std::vector<std::string> firsts = order(s, true), seconds = order(s, false);
        EXPECT_THAT(firsts, ::testing::UnorderedElementsAre("a1", "a2", "a3", "a4"));
        EXPECT_THAT(seconds, ::testing::UnorderedElementsAre("b1", "b2", "b3", "b4"));
        mixed |= firsts != std::vector<std::string>{"a1", "a2", "a3", "a4"};
        mixed |= seconds != std::vector<std::string>{"b1", "b2", "b3", "b4"};
        s.matchTextBoard();
        s.seconds(0.55f);
        EXPECT_THAT(order(s, true), ::testing::UnorderedElementsAre("a5", "a6", "a7", "a8", "a9", "a10"));
    }
    EXPECT_TRUE(mixed) << "five seeds, and every group kept the order its buttons were made in";
}

TEST(PairsBoards, TheShuffleReordersTheListScriptsOwnListAndEveryButtonStaysInItsGroup) {
    PairsScene s;
    s.engine.random().InitState(7);
    s.textPairs(20);
    const auto* script = s.engine.findByPath("GameController")->GetComponent<YemoPairsTextText>();
    EXPECT_EQ(script->pairsTextText.get(), s.game->pairsTextText.get()) << "the controller plays the script's own list";
    s.begin();
    // Copied after begin(), which shuffles the script's own list in place. Read earlier, it would
    // give a1, a2, a3 and so on, and the boards below would be checked against the wrong order.
    std::vector<std::string> listed;
    for (const PairTextText& p : *script->pairsTextText) listed.push_back(p.firstText);
    EXPECT_NE(listed[0] + listed[1] + listed[2] + listed[3], "a1a2a3a4") << "seed 7 shuffles the list";
    // Index in the shuffled list of the current board's first entry. With boards of 4, 6, 8 and 2
    // it runs 0, 4, 10, 18 and ends at 20, so the whole list is used with no entry skipped or
    // repeated.
    size_t start = 0;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::set<std::string> wanted, firsts, seconds;
        size_t size = s.buttonsIn(true).size();
        for (size_t i = start; i < start + size; ++i) wanted.insert(listed[i]);
        for (GameObject* b : s.buttonsIn(true)) {
            firsts.insert(PairsScene::text(*b));
            EXPECT_EQ(PairsScene::text(*b, "Text2"), PairsScene::text(*b));
        }
        for (GameObject* b : s.buttonsIn(false)) {
            std::string key = PairsScene::text(*b, "Text2");
            // The key is the pair's first text, say "a12"; dropping its letter and putting "b" in
            // front gives the "b12" this button must show.
            EXPECT_EQ(PairsScene::text(*b), "b" + key.substr(1)) << "a second part carries its pair's first text";
            seconds.insert(key);
        }
        EXPECT_EQ(firsts, wanted) << "the next entries of the shuffled list, first parts in the first group";
        EXPECT_EQ(seconds, wanted);
        start += size;
        s.matchTextBoard();
        s.seconds(0.55f);
    }
    EXPECT_EQ(start, 20u);
}

// The mix as its rule goes, replayed on a copy of the engine's random draws: over every slot of the board
// from the last down to 1, a draw below n puts that slot's button first in its group, a second one last.
std::vector<std::vector<std::string>> modelMix(uint64_t seed, int listLength, int slots) {
    Random random;
    random.InitState(seed);
    std::vector<std::string> firsts, seconds, made;
    // `made` holds the buttons in slot order: a1, b1, a2, b2 and so on. Slots past its end are the
    // board's empty ones.
    for (int i = 1; i <= listLength && 2 * i <= slots; ++i) {
        firsts.push_back("a" + std::to_string(i));
        seconds.push_back("b" + std::to_string(i));
        made.push_back(firsts.back());
        made.push_back(seconds.back());
    }
    auto move = [&](size_t slot, bool toFront) {
        // An empty slot moves nothing, but its draw has already been taken, which keeps the later
        // draws in step with the game's.
        if (slot >= made.size()) return;
        auto& group = made[slot][0] == 'a' ? firsts : seconds;
        auto it = std::find(group.begin(), group.end(), made[slot]);
        std::string name = *it;
        group.erase(it);
        group.insert(toFront ? group.begin() : group.end(), name);
    };
    // Two draws per step, the one for the front first; swapping them or skipping one would shift
    // what later draws apply to. A board of 8 slots takes 14 draws. At n = 1 both draws can give
    // just 0, so the button in slot 0 goes to the front and then to the back: a1 ends last in its
    // group.
    for (int n = slots - 1; n >= 1; --n) {
        move(static_cast<size_t>(random.Range(0, n)), true);
        move(static_cast<size_t>(random.Range(0, n)), false);
    }
    return {firsts, seconds};
}

TEST(PairsBoards, TheMixDrawsOverEverySlotAlsoTheEmptyOnes) {
    struct Case {
        int list;
        uint64_t seed;
    } cases[] = {{1, 3}, {1, 11}, {3, 5}, {4, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " pairs, seed " + std::to_string(c.seed));
        PairsScene s;
        // Seeded before begin(), so that the game's mix and modelMix() start from the same random
        // state. The 8 passed below is the first board's slot count, two for each of its 4 planned
        // pairs; with 3 pairs, slots 6 and 7 are empty, and draws that hit them must still be
        // spent.
        s.engine.random().InitState(c.seed);
        s.game->randomizePairs = false;  // no draws before the mix
        s.textPairs(c.list);
        s.begin();
        auto want = modelMix(c.seed, c.list, 8);
        EXPECT_EQ(order(s, true), want[0]);
        EXPECT_EQ(order(s, false), want[1]);
    }
}

TEST(PairsBoards, APictureBoardLeavesItsLastButtonSelectedAndATextBoardLeavesTheSelectionAlone) {
    {
        PairsScene s("CS_PairsPictures");
        s.begin();
        // The picture scene makes 3 pairs, filling slots 0 to 5, so this is the second part of the
        // last pair and the last button made.
        GameObject* last = s.game->pairsArray[5].get();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(s.selected(), last);
        EXPECT_EQ(last->parent(), &s.group(false)) << "the last button made is a word";
    }
    {
        PairsScene s;
        s.textPairs(10);
        s.begin();
        // "Title" is not one of the board's buttons, so finding it selected shows that building
        // the board did not move the selection.
        EXPECT_EQ(s.selected(), s.engine.findByPath("Title"));
        // Nor does the next board select anything.
        s.matchTextBoard();
        s.seconds(0.55f);
        EXPECT_EQ(s.selected(), s.engine.findByPath("Title"));
    }
}

}  // namespace
}  // namespace tiga::test
