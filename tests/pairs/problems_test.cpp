// A pairs scene its authors got wrong: one log line for each fault, naming the scene and the object, and
// the game plays on with what it has.
#include <gmock/gmock.h>

#include <functional>

#include "pairs/pairs_problems.h"
#include "tests/pairs/pairs_rig.h"

namespace tiga::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A row breaks its scene with spoil, and both the checker and the starting game then look at that
// same broken scene. The one line the game logs has to be the checker's text with the scene name
// in front. After that board examines what was built in spite of the fault, and the clock is left
// to run out to show that the game still ends.
TEST(PairsProblems, EachIsOneLineNamingTheSceneAndTheObjectAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(PairsScene&)> spoil;
        // Matched as a prefix, so it carries the scene name, the object name and the separators
        // exactly as logged; says may stand anywhere in the line.
        const char* where;  // the start of the line
        const char* says;
        // Runs after begin and before the clock runs out, so its presses still act on a live
        // board.
        std::function<void(PairsScene&)> board;  // what is built all the same
    } cases[] = {
        {"no template button", "CS_PairsText",
         [](PairsScene& s) {
             s.textPairs(4);
             s.game->defaultButton = nullptr;
         },
         "CS_PairsText: GameController: ", "defaultButton is not set",
         [](PairsScene& s) {
             // With no template there is nothing to make buttons from, so both groups stay empty
             // while the level text is still set.
             EXPECT_EQ(s.group(true).childCount() + s.group(false).childCount(), 0u);
             EXPECT_EQ(s.textAt("LevelText"), "Level 1");
         }},
        {"no first group", "CS_PairsText",
         [](PairsScene& s) {
             s.textPairs(2);
             s.game->firstGroup = nullptr;
         },
         "CS_PairsText: GameController: ", "firstGroup is not set",
         [](PairsScene& s) {
             // The first parts stay beside the template, shown and playable.
             GameObject* a1 = s.button("a1");
             // An ASSERT inside a lambda leaves only the lambda: the row goes on to its clock
             // check even when this fails.
             ASSERT_NE(a1, nullptr);
             EXPECT_EQ(a1->parent(), s.game->defaultButton->parent());
             EXPECT_TRUE(a1->activeInHierarchy());
             EXPECT_EQ(s.buttonsIn(false).size(), 2u);
             s.press(a1);
             s.press("b1");
             EXPECT_EQ(s.game->score, 100);
         }},
        {"no second group", "CS_PairsText",
         [](PairsScene& s) {
             s.textPairs(2);
             s.game->secondGroup = nullptr;
         },
         "CS_PairsText: GameController: ", "secondGroup is not set",
         [](PairsScene& s) {
             GameObject* b2 = s.button("b2");
             ASSERT_NE(b2, nullptr);
             EXPECT_EQ(b2->parent(), s.game->defaultButton->parent());
             EXPECT_EQ(s.buttonsIn(true).size(), 2u);
         }},
        {"no list", "CS_PairsText", [](PairsScene&) {}, "CS_PairsText: GameController: ", "has no pairs to play",
         [](PairsScene& s) {
             EXPECT_EQ(s.game->pairsType, "");
             EXPECT_EQ(s.group(true).childCount() + s.group(false).childCount(), 0u);
         }},
        {"a picture missing from the list", "CS_PairsPictures",
         [](PairsScene& s) {
             // Without shuffling, pair n takes slots 2n and 2n+1. The picture removed at index 1
             // therefore belongs to slot 2, and its word to slot 3.
             s.game->randomizePairs = false;
             (*s.game->pairs)[1] = nullptr;
         },
         "CS_PairsPictures: GameController: ", "YemoPairsImageText.pairs.1 is no picture",
         [](PairsScene& s) {
             // Three pairs fill six slots even though one has no picture. Stopping here on a
             // failure protects the indexing of slots 2 and 3 below.
             ASSERT_EQ(s.slotsFilled(), 6);
             EXPECT_EQ(PairsScene::picture(*s.game->pairsArray[2]), "");
             EXPECT_EQ(PairsScene::text(*s.game->pairsArray[3]), "");
             s.press(s.pictureButton("sun"));
             s.press(s.button("sun"));
             EXPECT_EQ(s.game->score, 100) << "the other pairs play";
         }},
        {"an empty text", "CS_PairsText",
         [](PairsScene& s) {
             s.game->randomizePairs = false;
             s.textPairs(2);
             (*s.game->pairsTextText)[1].secondText = "";
         },
         "CS_PairsText: GameController: ", "YemoPairsTextText.pairsTextText.1.secondText is empty",
         [](PairsScene& s) {
             s.press("a2");
             // Taken by slot because the button shows no text: the second part of pair 1 sits in
             // slot 2 * 1 + 1 = 3.
             s.press(s.game->pairsArray[3].get());
             EXPECT_EQ(s.game->score, 100) << "the blank button still carries its pair's key";
         }},
        {"a list script away from the controller", "CS_PairsStray", [](PairsScene&) {}, "CS_PairsStray: Stray: ",
         "YemoPairsTextText has no YemoGameController on its object",
         [](PairsScene& s) {
             EXPECT_NE(s.button("one"), nullptr);
             EXPECT_EQ(s.button("two"), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairsScene s(c.scene);
        // Set before begin so that the round is short: 2 s of clock and 1.6 s for the end screen
        // to appear make the 3.6 s played below.
        s.game->time = 2;
        // Has to come before the check and before begin, or the two would describe different
        // scenes.
        c.spoil(s);
        // What `tiga check` says of the scene, and what the game logs when it starts.
        std::vector<std::string> checked = pairsSceneProblems(s.engine.sceneRoot());
        s.begin();
        EXPECT_THAT(s.problems(), ElementsAre(AllOf(StartsWith(c.where), HasSubstr(c.says))));
        // Stops the test before checked[0] is read from an empty list.
        ASSERT_EQ(checked.size(), 1u);
        EXPECT_EQ(s.problems()[0], std::string(c.scene) + ": " + checked[0]);
        c.board(s);
        s.seconds(3.6f);
        EXPECT_TRUE(s.shown("GameOverCanvas")) << "the clock still ends the game";
        EXPECT_EQ(s.problems().size(), 1u) << "said once";
    }
}

}  // namespace
}  // namespace tiga::test
