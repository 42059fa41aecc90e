// Playing a word as a player does: picking and swapping tiles, the presses that are not taken, the
// hints and what they cost, the start screen, pause and the clock running out.
#include <gmock/gmock.h>

#include <functional>

#include "tests/words/words_rig.h"

namespace tiga::test {
namespace {

using ::testing::IsEmpty;

// Plays the word game the way a player would and checks the controller's state, the tiles in the
// grid, the hint objects and the sounds. A test makes its own scene, puts settings and entries in
// place, and then calls begin, which lays the first word out. After that the game moves only
// through presses, keys and simulated seconds, so each check depends on how much time went by
// before it. Presses through a tile's button do nothing until untilPressable has let the tiles
// appear. Tests with a table make a new scene for each row, so no row sees what another left.
TEST(WordsPlay, TheSameTileTwiceTakesThePickBackAndTwoTilesChangePlaces) {
    WordsScene s;
    s.inOrder({"cat"});
    s.begin();
    s.untilPressable();
    // Keeps the tile objects, not their letters: the word is scrambled, so positions are all the
    // test can count on, and comparing pointers proves that the tiles themselves move.
    std::vector<GameObject*> before = s.tiles();
    s.press(0);
    EXPECT_EQ(s.game->letterCurrent.get(), before[0]);
    EXPECT_TRUE(WordsScene::playing(*before[0], "LetterSelect"));
    s.press(0);
    EXPECT_FALSE(s.game->letterCurrent);
    EXPECT_TRUE(WordsScene::playing(*before[0], "LetterIdle"));
    // Taking the pick back sounds the same as picking, so two presses give two.
    EXPECT_EQ(s.played("select"), 2);
    EXPECT_EQ(s.played("swap"), 0);
    EXPECT_EQ(s.tiles(), before);

    s.press(0);
    s.press(2);
    EXPECT_TRUE(s.game->isSwapping);
    // The count runs on from the first pair of presses: 2 + 2. The swap sound comes with the
    // second press, before the tiles have moved.
    EXPECT_EQ(s.played("select"), 4);
    EXPECT_EQ(s.played("swap"), 1);
    // They glide over 20 fixed ticks of 0.02 s, then change places in the grid.
    s.seconds(0.35f);
    // 0.35 s is short of the 0.4 s glide, so the grid still has the old order; the next 0.1 s
    // takes it to 0.45 s.
    EXPECT_EQ(s.tiles(), before);
    s.seconds(0.1f);
    EXPECT_FALSE(s.game->isSwapping);
    EXPECT_FALSE(s.game->letterCurrent);
    EXPECT_EQ(s.tiles(), (std::vector<GameObject*>{before[2], before[1], before[0]}));
}

// Each row brings a scene to a moment when a press must change nothing: not the picked tile, not
// the swapping flag, no sound and no clip.
TEST(WordsPlay, APressIsNotTakenWhileTilesSwapAfterTheEndOrWhileTheClockStands) {
    struct Case {
        const char* name;
        const char* scene;
        // Brings the game to the moment; returns the tile to press.
        std::function<GameObject*(WordsScene&)> bring;
        // A press on the tile's button, or the controller's operation called straight away (a scene
        // event can call it whatever the tile's button).
        bool straight;
    } cases[] = {
        {"while two tiles change places", "CS_Words",
         [](WordsScene& s) {
             // Tiles 0 and 1 are left in mid-swap, and the third one, which has no part in it, is
             // pressed.
             s.begin();
             s.untilPressable();
             s.press(0);
             s.press(1);
             return s.tile(2);
         },
         false},
        {"after the clock ran out", "CS_Words",
         [](WordsScene& s) {
             // Set before begin, which starts the clock from it; 1.1 s then runs past the end.
             s.game->time = 1;
             s.begin();
             s.seconds(1.1f);
             return s.tile(0);
         },
         false},
        {"paused", "CS_Words",
         [](WordsScene& s) {
             s.begin();
             s.untilPressable();
             s.key("Cancel");
             EXPECT_TRUE(s.shown("PauseCanvas"));
             return s.tile(0);
         },
         false},
        {"during a level-up", "CS_Words",
         [](WordsScene& s) {
             // One word fills the level, and "fish" is one letter longer than "cat", so there is a
             // next level to go up to.
             s.game->wordsPerLevel = 1;
             s.words({"cat", "fish"});
             s.begin();
             s.untilPressable();
             s.solve();
             // The last swap in solve waits 0.5 s for a 0.4 s glide, so this comes to about 0.65 s
             // after it: past the 0.6 s correct clip and inside the 0.2 s level-up. The next check
             // confirms that the moment was hit.
             s.seconds(0.55f);
             EXPECT_FALSE(s.game->timeRunning);
             return s.game->letterDefault.get();
         },
         true},
        {"before the first word is laid out", "CS_Words", [](WordsScene& s) { return s.engine.findByPath("LettersGrid/Letter"); },
         true},
        {"behind the start screen", "CS_WordsStart",
         [](WordsScene& s) {
             s.begin();
             s.seconds(1);
             return s.tile(0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScene s(c.scene);
        // Comes before bring, so a row can put in words of its own and still have them played in
        // order.
        s.inOrder({"cat"});
        GameObject* tile = c.bring(s);
        ASSERT_NE(tile, nullptr);
        // What was picked is compared with itself, not with null, because a row may come here with
        // a tile already picked.
        GameObject* picked = s.game->letterCurrent.get();
        bool swapping = s.game->isSwapping;
        size_t sounds = s.sound().played.size();
        // A button that is off would swallow the press, so the straight rows go round it to show
        // that SelectLetter itself refuses.
        if (c.straight)
            s.game->SelectLetter(tile);
        else
            s.press(tile);
        EXPECT_EQ(s.game->letterCurrent.get(), picked);
        EXPECT_EQ(s.game->isSwapping, swapping);
        EXPECT_EQ(s.sound().played.size(), sounds);
        EXPECT_FALSE(WordsScene::playing(*tile, "LetterSelect"));
    }
}

// Both entries make three tiles, so the second follows in the same level. The first is written
// with two spaces and must be shown with one.
TEST(WordsPlay, EachHintCostsFiveSecondsAndShowsTheEntryAsWritten) {
    WordsScene s;
    s.inOrder({"I  am here", "you are there"});
    (*s.game->wordsWithHints)[0].textHint = "saya di sini";
    s.begin();
    EXPECT_EQ(s.textAt("ButtonHint/Text"), "Hint (-5s)");
    EXPECT_TRUE(s.shown("ButtonHint"));
    EXPECT_FALSE(s.shown("TextHint"));
    s.untilPressable();
    // Read after the wait, since the clock has been running. No time passes between here and the
    // second hint, so the costs can be checked exactly: 5, then 10.
    float clock = s.game->timeLeft;
    s.press(s.engine.findByPath("ButtonHint"));
    EXPECT_FLOAT_EQ(s.game->timeLeft, clock - 5);
    EXPECT_TRUE(s.shown("TextHint"));
    EXPECT_EQ(s.textAt("TextHint"), "I am here") << "the whole entry, not its hint";
    EXPECT_FALSE(s.shown("ButtonHint"));
    // Called directly because the first hint has hidden the button.
    s.game->ShowHint();
    EXPECT_FLOAT_EQ(s.game->timeLeft, clock - 10) << "5 s again";
    s.solveAndGoOn();
    EXPECT_EQ(s.game->score, 100) << "a hint costs no points";
    EXPECT_EQ(s.game->completeWord, "you are there");
    EXPECT_TRUE(s.shown("ButtonHint")) << "offered again for the next entry";
    EXPECT_FALSE(s.shown("TextHint"));
}

// Tells a blank text hint, which is shown as an empty text, from an absent one, which is not
// shown. The hint button is offered in every row, even when the hints are already out.
TEST(WordsPlay, AHintIsShownAtOnceOnlyWhenTheLevelSaysSo) {
    struct Case {
        const char* name;
        bool atStart;
        std::optional<std::string> textHint;
        bool picture;
        bool textShown, pictureShown;
    } cases[] = {
        {"offered by the button", false, "kucing", true, false, false},
        {"shown at start", true, "kucing", true, true, true},
        {"a blank text hint is still a hint", true, "", false, true, false},
        {"no hints to show", true, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsScene s;
        s.inOrder({"cat"});
        s.game->showHintAtStart = c.atStart;
        WordWithHints& entry = (*s.game->wordsWithHints)[0];
        entry.textHint = c.textHint;
        if (c.picture) entry.imageHint = s.engine.resources().sprite("images/cat");
        s.begin();
        EXPECT_EQ(s.shown("TextHint"), c.textShown);
        EXPECT_EQ(s.shown("ImageHint"), c.pictureShown);
        EXPECT_TRUE(s.shown("ButtonHint"));
        // The row without a text hint expects none shown, so the optional is read only where it
        // holds a value.
        if (c.textShown) {
            EXPECT_EQ(s.textAt("TextHint"), *c.textHint);
        }
        if (c.pictureShown) {
            EXPECT_EQ(s.engine.findByPath("ImageHint")->GetComponent<Image>()->sprite, entry.imageHint);
        }
    }
}

// Hints wait for the button: a press shows the entry's picture with the whole word, and no picture at all
// for an entry without one, not even the one before it.
TEST(WordsPlay, TheHintButtonShowsTheEntrysOwnPicture) {
    WordsScene s;
    s.inOrder({"cat", "dog"});
    (*s.game->wordsWithHints)[0].imageHint = s.engine.resources().sprite("images/cat");
    s.begin();
    s.untilPressable();
    EXPECT_FALSE(s.shown("ImageHint"));
    s.press(s.engine.findByPath("ButtonHint"));
    EXPECT_TRUE(s.shown("ImageHint"));
    EXPECT_EQ(s.engine.findByPath("ImageHint")->GetComponent<Image>()->sprite, (*s.game->wordsWithHints)[0].imageHint);
    s.solveAndGoOn();
    // Checked before the second press too: the picture of "cat" must go when "dog" is laid out,
    // not only when a hint is asked for.
    EXPECT_FALSE(s.shown("ImageHint"));
    s.press(s.engine.findByPath("ButtonHint"));
    EXPECT_TRUE(s.shown("TextHint"));
    EXPECT_FALSE(s.shown("ImageHint")) << "dog has no picture";
}

// The picture hint above the text hint, the tiles below, as on the word board: an entry without a
// picture leaves no empty box, the text hint and the tiles rising by half the room the picture takes
// above the text hint; the next entry with a picture puts them back.
TEST(WordsPlay, AnEntryWithoutAPictureClosesUpTheHintArea) {
    WordsScene s;
    s.inOrder({"cat", "dog", "pig"});
    s.game->showHintAtStart = true;
    // Entries 0 and 2 get a picture and "dog" between them none, so the area closes up once and
    // opens again.
    for (size_t i : {0u, 2u}) (*s.game->wordsWithHints)[i].imageHint = s.engine.resources().sprite("images/cat");
    GameObject& picture = *s.engine.findByPath("ImageHint");
    GameObject& text = *s.engine.findByPath("TextHint");
    // The places are set before begin, so the game takes them as the ones to rise from and return
    // to.
    picture.rect.anchoredPosition = {0, 215};
    picture.rect.sizeDelta = {300, 300};
    text.rect.anchoredPosition = {0, 10};
    text.rect.sizeDelta = {1400, 100};
    s.grid().rect.anchoredPosition = {0, -230};
    s.begin();
    auto at = [](const GameObject& o) { return o.rect.anchoredPosition; };
    EXPECT_TRUE(s.shown("ImageHint"));
    EXPECT_EQ(at(text), (Vec2{0, 10}));
    EXPECT_EQ(at(s.grid()), (Vec2{0, -230}));
    s.untilPressable();
    s.solveAndGoOn();
    ASSERT_EQ(s.game->completeWord, "dog");
    EXPECT_FALSE(s.shown("ImageHint"));
    // (215 + 150 - (10 + 50)) / 2 = 152.5
    EXPECT_EQ(at(text), (Vec2{0, 162.5f}));
    // The picture's top is at 365 and the text's at 60, so the room is 305 and half of it 152.5.
    // The text goes from 10 to 162.5 and the grid from -230 to -77.5.
    EXPECT_EQ(at(s.grid()), (Vec2{0, -77.5f}));
    EXPECT_EQ(at(picture), (Vec2{0, 215})) << "the hidden picture stays where it is";
    s.solveAndGoOn();
    ASSERT_EQ(s.game->completeWord, "pig");
    // Back at exactly the first places: the rise is measured from them and does not add up from
    // word to word.
    EXPECT_EQ(at(text), (Vec2{0, 10}));
    EXPECT_EQ(at(s.grid()), (Vec2{0, -230}));
}

TEST(WordsPlay, TheStartScreenPausesAtOnceAndItsButtonOrThePauseKeyEndsIt) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the pause key" : "its button");
        WordsScene s("CS_WordsStart");
        EXPECT_TRUE(s.shown("StartCanvas")) << "from when the scene is made";
        EXPECT_TRUE(s.game->isPaused);
        // Checked before begin: with the time scale at 0 from the start, the two seconds played
        // below take nothing off the clock.
        EXPECT_EQ(s.engine.time().timeScale, 0);
        s.inOrder({"cat"});
        s.begin();
        s.seconds(2);
        EXPECT_EQ(s.tiles().size(), 3u) << "the word waits behind the screen";
        EXPECT_EQ(s.game->timeLeft, 60);
        EXPECT_FALSE(s.shown("PauseCanvas"));
        EXPECT_FALSE(WordsScene::pressable(*s.tile(0)));
        // The same key opens the pause screen during play; here it must only end the start screen,
        // so PauseCanvas is checked again afterwards.
        if (byKey)
            s.key("Cancel");
        else
            s.press(s.engine.findByPath("StartCanvas/StartButton"));
        EXPECT_FALSE(s.game->isPaused);
        EXPECT_EQ(s.engine.time().timeScale, 1);
        EXPECT_FALSE(s.shown("StartCanvas"));
        EXPECT_FALSE(s.shown("PauseCanvas"));
        s.untilPressable();
        EXPECT_LT(s.game->timeLeft, 60);
        s.solve();
        EXPECT_EQ(s.game->score, 100);
    }
}

// Three tiles need at most two swaps, so the first word takes at most 0.45 + 1.0 + 1.25 = 2.7 s of
// the 5, which leaves time for the second to be laid out.
TEST(WordsPlay, TheClockRunningOutEndsTheGameWithItsScreenLater) {
    WordsScene s;
    s.game->time = 5;
    s.inOrder({"cat", "dog"});
    s.begin();
    s.untilPressable();
    s.solveAndGoOn();
    float left = s.game->timeLeft;
    ASSERT_GT(left, 1);
    // Stops 0.1 s before the end, and the next step goes 0.1 s past it, so the flag is seen to
    // change at the right time.
    s.seconds(left - 0.1f);
    EXPECT_FALSE(s.game->isGameOver);
    s.seconds(0.2f);
    EXPECT_TRUE(s.game->isGameOver);
    EXPECT_EQ(s.played("time_up"), 1);
    // The flag and the time-up sound come first; the screen and its own sound follow within the
    // next 1.5 s.
    EXPECT_FALSE(s.shown("GameOverCanvas"));
    s.seconds(1.5f);
    EXPECT_TRUE(s.shown("GameOverCanvas"));
    EXPECT_EQ(s.played("game_over"), 1);
    EXPECT_EQ(s.played("victory"), 0);
    EXPECT_EQ(s.textAt("GameOverCanvas/ScoreTexts/TextScore"), "SKOR 100");
    EXPECT_EQ(s.tiles().size(), 3u) << "the word stays as the game ended";
}

// The clock still runs while a solved word's tiles play their clip: if it runs out then, the solved word
// stays and no next word is laid out behind the game-over screen.
TEST(WordsPlay, TheClockRunningOutWhileASolvedWordWaitsLaysOutNoMore) {
    WordsScene s;
    s.inOrder({"cat", "dog"});
    s.begin();
    s.untilPressable();
    s.solve();
    ASSERT_EQ(s.game->score, 100);
    // Less than what is left of the 0.6 s correct clip, so the clock ends during the wait.
    s.game->timeLeft = 0.1f;
    // Long enough for "dog" to have been laid out if the wait had gone on to the next word.
    s.seconds(2);
    EXPECT_TRUE(s.game->isGameOver);
    EXPECT_EQ(s.reads(), "cat");
    EXPECT_EQ(s.game->currentWord, "cat");
}

}  // namespace
}  // namespace tiga::test
