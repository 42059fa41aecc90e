// Game over and victory: the screens' texts, the ranking, the high score, the advert, restart and menu.
#include <optional>

#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

// Brings a match to its end, mostly by calling Victory or Updatelives directly, then reads back
// the end screens' texts and rows, the stored high score and the advert's counters. The scores are
// written only once the first question is asked, so the match is already running when they change,
// and the ending is called after that. Tests with a table of cases build a new scene for each row,
// which keeps one ending's ranking, layout and counters out of the next.
struct EndingScene : QuizScene {
    // A match under way with these players taking part, their scores as given.
    void standings(const std::vector<float>& scores) {
        // The number of players follows from the length of the list and is set before the match
        // runs up to its first question.
        quiz->numberOfPlayers = static_cast<int>(scores.size());
        setQuestions({100, 100});
        ASSERT_TRUE(untilAsked());
        // Both score fields get the same value, so no count-up from one to the other is left to
        // run when the ending reads them.
        for (size_t i = 0; i < scores.size(); ++i) player(static_cast<int>(i)).score = player(static_cast<int>(i)).scoreCount = scores[i];
    }
    // The row is a place in the ranking, not a player's index: row 0 is whoever came first.
    bool icon(int row) { return shown("Victory/ScoreTexts/Players/R" + std::to_string(row) + "/WinnerIcon"); }
};

class Endings : public SceneTest<EndingScene> {};

// Equal scores are named with the later player first: 300, 100, 300 gives Cid before Ann. A draw
// at 0 still gets its sentence, but no winner's icon.
TEST_F(Endings, VictoryRanksThePlayersAndNamesTheWinners) {
    struct Case {
        std::vector<float> scores;
        std::string sentence;
        // One entry for each player taking part, in ranked order: for 100, 200, 300 the single
        // true belongs to Cid in row 0, although Cid's score comes last in the list.
        std::vector<bool> icons;
    } cases[] = {
        {{450}, "Ann wins with 450 points!", {true}},
        {{200, 200}, "It's a draw between Bo, and Ann, each with 200 points!", {true, true}},
        {{0, 0}, "It's a draw between Bo, and Ann, each with 0 points!", {false, false}},
        {{300, 100, 300}, "It's a draw between Cid, and Ann, each with 300 points!", {true, true, false}},
        {{100, 300, 300}, "It's a draw between Cid, and Bo, each with 300 points!", {true, true, false}},
        {{100, 200, 300}, "Cid wins with 300 points!", {true, false, false}},
    };
    std::optional<EndingScene> s;  // the last row's scene outlives the loop
    for (const Case& c : cases) {
        SCOPED_TRACE("scores " + ::testing::PrintToString(c.scores));
        // Calling emplace destroys the scene of the case before and then builds a new one, so the
        // order sorted by one victory can't affect the next.
        s.emplace();
        s->standings(c.scores);
        s->quiz->Victory(0);
        s->play(1);
        EXPECT_EQ(s->text("Victory/TextResult"), c.sentence);
        for (size_t i = 0; i < c.icons.size(); ++i) EXPECT_EQ(s->icon(static_cast<int>(i)), c.icons[i]) << c.sentence << " row " << i;
        EXPECT_EQ(s->shown("Victory/ScoreTexts/Players/R2"), c.scores.size() == 3) << "rows of players not taking part are hidden";
    }
    // The last case ranked Cid, Bo, Ann: each row shows its player in the player's colour.
    EXPECT_EQ(s->text("Victory/ScoreTexts/Players/R1"), "Bo");
    EXPECT_EQ(s->text("Victory/ScoreTexts/Players/R1/Score"), "200");
    EXPECT_EQ(s->engine.findByPath("Victory/ScoreTexts/Players/R0")->GetComponent<Text>()->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(s->quiz->players[0].name, "Cid") << "the sorted order stays";
}

// Rows 80 apart, the result under them: each row left out gives its 80 back, half from above the
// result and half from it down, once, however many victories the scene shows.
TEST_F(Endings, TheVictoryCardClosesUpAroundTheRowsLeftOut) {
    struct Case {
        std::vector<float> scores;
        // Half the height of the missing rows: one player leaves out two rows, 2 * 80 / 2 = 80, so
        // the result rises from -200 to -120 and the block above sinks from 0 to -80.
        float shift;  // how far the parts move towards each other, each side
    } cases[] = {{{450}, 80}, {{100, 200}, 40}, {{1, 2, 3}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("players " + std::to_string(c.scores.size()));
        EndingScene s;
        for (int row = 0; row < 3; ++row)
            s.engine.findByPath("Victory/ScoreTexts/Players/R" + std::to_string(row))->rect.anchoredPosition = {0, 80.0f - 80.0f * static_cast<float>(row)};
        GameObject& result = *s.engine.findByPath("Victory/TextResult");
        GameObject& above = *s.engine.findByPath("Victory/ScoreTexts");
        result.rect.anchoredPosition = {0, -200};
        s.standings(c.scores);
        // The second victory runs in the same scene to catch a shift that adds up: with two
        // players the result must stay at -160 and not go on to -120.
        for (int match = 0; match < 2; ++match) {
            s.quiz->Victory(0);
            s.play(1);
            EXPECT_FLOAT_EQ(result.rect.anchoredPosition.y, -200 + c.shift) << "match " << match;
            EXPECT_FLOAT_EQ(above.rect.anchoredPosition.y, -c.shift) << "match " << match;
        }
    }
}

TEST_F(Endings, TheHighScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        float stored, score, shownHigh;
    } cases[] = {{300, 450, 450}, {500, 450, 500}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + ::testing::PrintToString(c.stored) + ", scored " + ::testing::PrintToString(c.score));
        EndingScene s;
        // Preferences are emptied first, so that a case with nothing stored really starts without
        // the key.
        s.engine.prefs().DeleteAll();
        if (c.stored > 0) s.engine.prefs().SetFloat("QuizHighScore", c.stored);
        s.standings({c.score});
        s.quiz->Victory(0);
        s.play(1);
        std::string score = std::to_string(static_cast<int>(c.score)), high = std::to_string(static_cast<int>(c.shownHigh));
        EXPECT_EQ(s.text("Victory/ScoreTexts/TextScore"), "SKOR " + score);
        EXPECT_EQ(s.text("Victory/ScoreTexts/TextHighScore"), "SKOR TERTINGGI " + high);
        EXPECT_EQ(s.engine.prefs().HasKey("QuizHighScore"), c.shownHigh > 0) << "a score of 0 beats nothing";
        // In the case of 0 the key is missing, and reading it gives 0.
        EXPECT_EQ(s.engine.prefs().GetFloat("QuizHighScore"), c.shownHigh);
    }
}

TEST_F(Endings, GameOverShowsTheCurrentPlayersScore) {
    engine.prefs().SetFloat("QuizHighScore", 100);
    standings({250});
    // Setting the lives alone ends nothing; the call to Updatelives that follows notices that none
    // are left.
    player(0).lives = 0;
    quiz->Updatelives();
    // The game-over screen comes after a delay, so the test lets a little over a second pass
    // before reading it.
    seconds(1.1f);
    EXPECT_EQ(text("GameOver/ScoreTexts/TextScore"), "SCORE 250");
    EXPECT_EQ(text("GameOver/ScoreTexts/TextHighScore"), "SKOR TERTINGGI 250");
    EXPECT_EQ(engine.prefs().GetFloat("QuizHighScore"), 250);
    EXPECT_FALSE(shown("Victory"));
}

// The turn passes on while the game-over screen waits: the screen still reports the player who lost.
TEST_F(Endings, InAHotseatMatchGameOverReportsThePlayerWhoRanOutOfLives) {
    quiz->numberOfPlayers = 2;
    quiz->lives = 1;
    quiz->randomizeQuestions = false;
    // The 2 is the time for each question in seconds, short enough for the wait of 2.1 below to
    // run the clock out.
    setQuestions({100, 100, 100}, 2);
    ASSERT_TRUE(untilAsked());
    answer(true);  // Ann: 100
    seconds(1.5f);
    ASSERT_TRUE(untilAsked());
    ASSERT_EQ(quiz->currentPlayer, 1);
    seconds(2.1f);  // Bob's clock runs out with his only life
    quiz->Updatelives();  // as the clock's time-up clip asks
    seconds(1.5f);
    ASSERT_EQ(quiz->currentPlayer, 0) << "the turn has passed back to Ann";
    EXPECT_EQ(player(0).score, 100);
    // Ann holds 100 and is the current player again, so a screen that looked up the current player
    // this late would say 100 and store it as the high score.
    EXPECT_EQ(text("GameOver/ScoreTexts/TextScore"), "SCORE 0");
    EXPECT_EQ(text("GameOver/ScoreTexts/TextHighScore"), "SKOR TERTINGGI 0");
    EXPECT_FALSE(engine.prefs().HasKey("QuizHighScore"));
}

TEST_F(Endings, AFractionalScoreIsShownAndStoredRoundedUp) {
    setQuestions({75});
    ASSERT_TRUE(untilAsked());
    // The wrong answer first halves the bonus: 75 becomes 37.5, a score with a fraction to round.
    answer(false);
    answer(true);
    EXPECT_EQ(player(0).scoreCount, 37.5f);
    play(2);  // the victory comes at the next question routine, before the count-up ends
    seconds(2);
    EXPECT_TRUE(shown("Victory"));
    EXPECT_EQ(text("PlayersObject/P0/Score"), "38");
    EXPECT_EQ(engine.prefs().GetFloat("QuizHighScore"), 38);
    EXPECT_EQ(text("Victory/ScoreTexts/TextScore"), "SKOR 38");
}

TEST_F(Endings, GameOverShowsTheAdvertOnlyAfterMoreThanFiveRightAnswers) {
    struct Case {
        int right;
        bool failLoads;
        AdService::State after;
        // Counts the load made as the scene starts; the failing case adds a second one when the
        // match ends.
        int loads;
    } cases[] = {
        {3, false, AdService::State::Loaded, 1},
        {6, false, AdService::State::Shown, 1},
        {6, true, AdService::State::Failed, 2},  // not loaded: asked for again, nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " right answers" + (c.failLoads ? ", every load failing" : ""));
        EndingScene s;
        // The counters and the failure switch are set before standings, because the scene asks for
        // its interstitial while running up to the first question.
        s.ads() = ScriptedAds{};
        s.ads().failLoads = c.failLoads;
        s.standings({0});
        ASSERT_EQ(s.ads().interstitialLoads, 1) << "the scene prepares its interstitial";
        EXPECT_EQ(s.ads().lastRequest.extras.at("max_ad_content_rating"), "T");
        // The advert's condition is tested through questionNumber, which spares the test from
        // answering 6 questions.
        s.quiz->questionNumber = c.right;
        s.player(0).lives = 0;
        s.quiz->Updatelives();
        s.quiz->Updatelives();  // a second ask ends nothing more
        EXPECT_EQ(s.ads().interstitialState(), c.after) << c.right;
        EXPECT_EQ(s.ads().interstitialLoads, c.loads) << c.right;
        EXPECT_LE(s.ads().interstitialsShown, 1);
    }
}

TEST_F(Endings, WithoutEndScreensTheMatchEndsQuietly) {
    quiz->victoryCanvas = nullptr;
    standings({300});
    quiz->Victory(0);
    play(2);
    EXPECT_TRUE(quiz->isGameOver);
    // Without the victory screen the 300 points are not stored either, though they would beat an
    // empty high score.
    EXPECT_FALSE(engine.prefs().HasKey("QuizHighScore"));
    // This is the right answer to a question with a bonus of 100, so the score would change if the
    // ended match still took it.
    quiz->ChooseAnswer(slotOf(true));
    EXPECT_EQ(player(0).scoreCount, 300) << "answers are ignored once the match has ended";
}

TEST_F(Endings, RestartReloadsTheSceneAndMainMenuLeavesIt) {
    quiz->Restart();
    play(1);
    EXPECT_EQ(engine.activeSceneName(), "Quiz");
    // The reload replaces the scene's objects, so the controller is looked up again instead of
    // using the fixture's old pointer.
    ZuvoGameController* fresh = engine.findByPath("GameController")->GetComponent<ZuvoGameController>();
    EXPECT_FALSE(fresh->isGameOver);
    fresh->mainMenuLevelName = "Menu";
    fresh->MainMenu();
    play(1);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
}  // namespace tiga::test
