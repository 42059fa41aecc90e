// Picking pair buttons as a player does: the pick, the cancel, the match with its points, speech and
// level-up, the miss with its penalty, and picks around the end of the game and a pause.
#include <gmock/gmock.h>

#include "tests/pairs/pairs_rig.h"

namespace tiga::test {
namespace {

struct TextBoard : PairsScene {
    // A board of a1/b1 .. a4/b4 in list order, out of a list of `list` pairs.
    explicit TextBoard(int list = 4) {
        game->randomizePairs = false;
        textPairs(list);
        begin();
    }
    GameObject* a(int i) { return button("a" + std::to_string(i)); }
    GameObject* b(int i) { return button("b" + std::to_string(i)); }
};

class Matching : public ::testing::Test, public TextBoard {};

TEST_F(Matching, TheSameButtonTwiceCancelsThePickWithoutPenalty) {
    float clock = game->timeLeft;
    press(a(1));
    EXPECT_EQ(state(*a(1)), "PairSelect");
    EXPECT_FALSE(game->firstOfPair);
    EXPECT_EQ(game->firstObject.get(), a(1));
    press(a(1));
    EXPECT_EQ(state(*a(1)), "PairIdle");
    EXPECT_TRUE(game->firstOfPair);
    EXPECT_EQ(game->timeLeft, clock);
    EXPECT_EQ(played("select"), 1);
    EXPECT_EQ(played("wrong") + played("correct"), 0);
    // The next press is a first pick again, and the cancelled button can still be matched.
    press(a(1));
    press(b(1));
    EXPECT_EQ(game->score, 100);
}

TEST_F(Matching, TwoFirstPartsAreAMissThatCostsThreeSeconds) {
    float clock = game->timeLeft;
    press(a(1));
    press(a(2));
    EXPECT_EQ(game->timeLeft, clock - 3);
    EXPECT_EQ(state(*a(1)), "PairWrong");
    EXPECT_EQ(state(*a(2)), "PairWrong");
    EXPECT_EQ(played("wrong"), 1);
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(game->firstOfPair);
    // A second part of another pair misses too; both buttons stay in play.
    press(a(1));
    press(b(2));
    EXPECT_EQ(game->timeLeft, clock - 6);
    press(b(2));
    press(a(2));
    EXPECT_EQ(game->score, 100) << "in either order of picking";
}

TEST_F(Matching, AMatchScoresLocksBothButtonsAndSaysThePairsFirstText) {
    press(b(3));
    press(a(3));
    EXPECT_EQ(state(*a(3)), "PairCorrect");
    EXPECT_EQ(state(*b(3)), "PairCorrect");
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(game->pairsLeft, 3);
    EXPECT_EQ(played("correct"), 1);
    EXPECT_EQ(speech().spoken, std::vector<std::string>{"a3"}) << "the key, though the second part was picked first";
    EXPECT_EQ(a(3)->GetComponent<Button>()->onClick.listenerCount(), 0u);
    play(30);
    EXPECT_EQ(textAt("ScoreText"), "100") << "the display has counted up";
}

TEST_F(Matching, AMatchedButtonIgnoresPressesAndAPendingPickStays) {
    press(a(1));
    press(b(1));
    press(a(2));
    int selects = played("select");
    press(a(1));
    press(b(1));
    EXPECT_EQ(state(*a(1)), "PairCorrect") << "no pick, no cancel, no miss";
    EXPECT_EQ(played("select"), selects);
    EXPECT_EQ(played("wrong"), 0);
    EXPECT_EQ(game->firstObject.get(), a(2));
    EXPECT_FALSE(game->firstOfPair);
    press(b(2));
    EXPECT_EQ(game->score, 200) << "the pending pick still matches";
}

TEST(PairsMatching, TheLastMatchOfABoardBringsTheNextOneHalfASecondLater) {
    TextBoard s(10);
    for (int i = 1; i <= 4; ++i) {
        s.press(s.a(i));
        s.press(s.b(i));
    }
    EXPECT_EQ(s.game->score, 400);
    s.seconds(0.45f);
    EXPECT_EQ(s.textAt("LevelText"), "Level 1");
    EXPECT_TRUE(s.a(4)->activeSelf()) << "the matched board stays for the wait";
    EXPECT_EQ(s.played("level_up"), 0);
    s.seconds(0.1f);
    EXPECT_EQ(s.textAt("LevelText"), "Level 2");
    EXPECT_EQ(s.game->pairsLeft, 6);
    EXPECT_EQ(s.played("level_up"), 1);
    EXPECT_EQ(s.game->score, 400) << "a level-up itself brings no points";
}

TEST(PairsMatching, TwoRecordsWithOneFirstTextMakeFourButtonsThatAllMatch) {
    // Slots 0..3: "x" (first group), "y1" (second), "x" (first), "y2" (second).
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) {
            if (i == j) continue;
            SCOPED_TRACE("slot " + std::to_string(i) + " then slot " + std::to_string(j));
            PairsScene s;
            s.game->randomizePairs = false;
            s.game->pairsCount = 2;
            *s.game->pairsTextText = {{"x", "y1"}, {"x", "y2"}};
            s.begin();
            s.press(s.game->pairsArray[i].get());
            s.press(s.game->pairsArray[j].get());
            EXPECT_EQ(s.game->score, 100);
            EXPECT_EQ(s.speech().spoken, std::vector<std::string>{"x"});
        }
}

TEST(PairsMatching, APictureMatchesItsWordInEitherOrderAndSaysTheWord) {
    struct Case {
        bool pictureFirst;
        const char* word;
    } cases[] = {{true, "cat"}, {false, "dog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        PairsScene s("CS_PairsPictures");
        s.begin();
        GameObject* picture = s.pictureButton(c.word);
        GameObject* word = s.button(c.word);
        s.press(c.pictureFirst ? picture : word);
        s.press(c.pictureFirst ? word : picture);
        EXPECT_EQ(s.game->score, 100);
        EXPECT_EQ(s.state(*picture), "PairCorrect");
        // Not the hidden marker "Text1" or "Text2" of the button picked first.
        EXPECT_EQ(s.speech().spoken, std::vector<std::string>{c.word});
    }
    PairsScene s("CS_PairsPictures");
    s.begin();
    s.press(s.pictureButton("cat"));
    s.press(s.pictureButton("dog"));
    s.press(s.button("cat"));
    s.press(s.button("sun"));
    EXPECT_EQ(s.played("wrong"), 2) << "two pictures, or two words, are no pair";
}

TEST(PairsMatching, ATemplatePictureThatIsAWordOfTheListLetsTwoWordsMatch) {
    PairsScene s("CS_PairsPictures");
    s.game->defaultButton->GetComponent<Image>()->sprite = s.engine.resources().sprite("images/cat");
    s.begin();
    EXPECT_THAT(s.problems(), ::testing::Contains(::testing::HasSubstr("shows the picture \"cat\", a word of the list")));
    // The word "dog" keeps the template's picture of a cat, unseen: the word "cat" matches it.
    s.press(s.button("dog"));
    s.press(s.button("cat"));
    EXPECT_EQ(s.game->score, 100);
}

TEST(PairsMatching, AMissWithTwoSecondsLeftLosesTheGame) {
    TextBoard s;
    s.game->timeLeft = 2;
    s.press(s.a(1));
    s.press(s.a(2));
    EXPECT_EQ(s.game->timeLeft, -1);
    s.play(1);
    EXPECT_EQ(s.textAt("TimerIcon/Text"), "-1");
    EXPECT_TRUE(s.game->isGameOver);
    EXPECT_EQ(s.played("time_up"), 1);
    s.seconds(1.6f);
    EXPECT_TRUE(s.shown("GameOverCanvas"));
    EXPECT_FLOAT_EQ(s.engine.findByPath("TimerIcon/Bar")->GetComponent<Image>()->fillAmount, -1.0f / 60) << "below 0: drawn empty";
}

TEST(PairsMatching, PicksWhileTheGameOverWaitsStillCountOnTheEndScreen) {
    TextBoard s;
    s.game->timeLeft = 0.01f;
    s.play(1);
    ASSERT_TRUE(s.game->isGameOver);
    s.press(s.a(2));
    s.press(s.b(2));
    s.seconds(1.6f);
    EXPECT_TRUE(s.shown("GameOverCanvas"));
    EXPECT_EQ(s.textAt("GameOverCanvas/ScoreTexts/TextScore"), "SKOR 100");
    EXPECT_EQ(s.engine.prefs().GetFloat("CS_PairsTextHighScore"), 100);
}

TEST(PairsMatching, WithBothListsFilledThePicturesArePlayedAndWon) {
    PairsScene s("CS_PairsPictures");
    s.textPairs(10);
    s.begin();
    EXPECT_EQ(s.game->pairsType, "ImageText");
    EXPECT_THAT(s.problems(), ::testing::ElementsAre(::testing::HasSubstr("only the pictures are played")));
    EXPECT_EQ(s.button("a1"), nullptr);
    for (const char* word : {"cat", "dog", "sun"}) {
        s.press(s.pictureButton(word));
        s.press(s.button(word));
    }
    EXPECT_EQ(s.game->score, 300);
    // The text list is longer, yet the picture list is the one being played: it is used up.
    s.seconds(1.6f);
    EXPECT_TRUE(s.shown("VictoryCanvas"));
    EXPECT_EQ(s.textAt("LevelText"), "Level 1");
    EXPECT_EQ(s.played("level_up"), 0);
}

// A game ends once, the way that came first: the clock running out while the level-up waits stops the
// level-up, on the last board (no victory over the game-over screen) as on any other (no next board).
TEST(PairsMatching, TheClockRunningOutDuringTheLevelUpWaitEndsTheGameOnce) {
    for (int list : {4, 10}) {
        SCOPED_TRACE(std::to_string(list) + " pairs");
        TextBoard s(list);
        s.game->timeLeft = 0.3f;
        for (int i = 1; i <= 4; ++i) {
            s.press(s.a(i));
            s.press(s.b(i));
        }
        s.seconds(3);
        EXPECT_TRUE(s.shown("GameOverCanvas"));
        EXPECT_FALSE(s.shown("VictoryCanvas"));
        EXPECT_EQ(s.played("game_over"), 1);
        EXPECT_EQ(s.played("victory") + s.played("level_up"), 0);
        EXPECT_EQ(s.textAt("LevelText"), "Level 1");
        EXPECT_TRUE(s.a(4)->activeSelf()) << "the board stays as the game ended";
        EXPECT_EQ(s.textAt("GameOverCanvas/ScoreTexts/TextScore"), "SKOR 400");
    }
}

TEST(PairsMatching, APauseDuringTheLevelUpWaitLosesNothing) {
    TextBoard s(10);
    for (int i = 1; i <= 4; ++i) {
        s.press(s.a(i));
        s.press(s.b(i));
    }
    s.seconds(0.2f);
    s.game->Pause(true);
    s.seconds(3);
    EXPECT_TRUE(s.shown("PauseCanvas"));
    EXPECT_EQ(s.textAt("LevelText"), "Level 1");
    s.game->Unpause();
    s.seconds(0.4f);
    EXPECT_EQ(s.textAt("LevelText"), "Level 2");
    EXPECT_EQ(s.buttonsIn(true).size(), 6u);
    s.seconds(1);
    EXPECT_EQ(s.textAt("LevelText"), "Level 2") << "the level-up ran once";
}

}  // namespace
}  // namespace tiga::test
