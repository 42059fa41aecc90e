// The question clock and its time-out, the score count-up, lives bars, the number of players and the panels.
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

// Plays short matches in game time and checks what the question clock, the score count-up, the
// lives bars and the sliding panels show. The usual path is to set the questions, wait until one
// is asked and then let seconds pass, so the time given to setQuestions decides when a life is
// lost. Results are read from two sides: the controller's own fields, and the scene's objects
// looked up by path. Time-outs, right answers and the slider are the events that change them.
class ClockAndPlayers : public QuizRig {
protected:
    float barWidth(int i) { return engine.findByPath("PlayersObject/P" + std::to_string(i) + "/Lives")->size().x; }
    Image& timerBar() { return *engine.findByPath("TimerIcon/Bar")->GetComponent<Image>(); }
};

TEST_F(ClockAndPlayers, AQuestionTimesOutOnceAndCostsOneLife) {
    setQuestions({100, 100}, 10);
    ASSERT_TRUE(untilAsked());
    play(1);
    EXPECT_EQ(text("TimerIcon/Text"), "10");
    seconds(5);
    EXPECT_NEAR(timerBar().fillAmount, 0.5f, 0.02f) << "the bar falls linearly with game time";
    EXPECT_EQ(text("TimerIcon/Text"), "5");
    // The two waits add up to 10.1 s, just past the question's 10 s, so the time-out has happened
    // but the next question has not yet started the clock again.
    seconds(5.1f);
    EXPECT_EQ(player(0).lives, 2);
    EXPECT_FALSE(quiz->timerRunning);
    EXPECT_EQ(text("TimerIcon/Text"), "") << "the count-down is empty while the clock is stopped";
    seconds(0.3f);
    EXPECT_EQ(player(0).lives, 2) << "a question times out once";
    EXPECT_GT(timerBar().fillAmount, 0.9f) << "the bar refills between questions";
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->currentQuestion, 1);
}

TEST_F(ClockAndPlayers, ATimeOfZeroTimesOutAtOnce) {
    setQuestions({100, 100}, 0);
    int frames = 0;
    // The cap of ten frames ends the loop even if no life is lost, so a clock that stands still
    // fails the checks below instead of hanging the test.
    while (player(0).lives == 3 && frames < 10) {
        play(1);
        ++frames;
    }
    EXPECT_EQ(player(0).lives, 2);
    EXPECT_LE(frames, 3) << "the first frame after the question is laid out";
    EXPECT_EQ(quiz->currentQuestion, 0);
}

TEST_F(ClockAndPlayers, WithoutATimerIconAQuestionWaitsForever) {
    engine.findByPath("TimerIcon")->SetActive(false);
    setQuestions({100}, 1);
    ASSERT_TRUE(untilAsked());
    seconds(30);
    EXPECT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(player(0).lives, 3);
}

TEST_F(ClockAndPlayers, TimeScaleZeroFreezesTheClockAndTheCountUp) {
    setQuestions({100, 100}, 10);
    ASSERT_TRUE(untilAsked());
    seconds(1);
    float left = quiz->timeLeft;
    engine.setTimeScale(0);
    seconds(3);
    // Exact equality is right here: a step scaled by zero takes nothing off, so the float must be
    // unchanged.
    EXPECT_EQ(quiz->timeLeft, left);
    answer(true);
    seconds(2);
    EXPECT_EQ(player(0).score, 0);
    EXPECT_EQ(text("PlayersObject/P0/Score"), "0");
    engine.setTimeScale(1);
    seconds(0.1f);
    EXPECT_GT(player(0).score, 0);
    EXPECT_LT(player(0).score, 100) << "the shown score counts up";
    seconds(1);
    EXPECT_EQ(player(0).score, 100);
    EXPECT_EQ(text("PlayersObject/P0/Score"), "100");
}

TEST_F(ClockAndPlayers, TheLivesBarIsTheWidthOfOneLifePerLife) {
    setQuestions({100, 100}, 1);
    ASSERT_TRUE(untilAsked());
    // One life is the bar's width over the starting lives, 120 / 3 = 40, so the two lives left
    // after the time-out make 2 * 40 = 80.
    EXPECT_EQ(quiz->livesBarWidth, 40) << "a 120-unit bar at 3 lives";
    seconds(1.2f);  // times out
    EXPECT_EQ(player(0).lives, 2);
    // Long times keep the second question from timing out during the next two seconds, which would
    // take another life and move the bar on towards 40.
    for (Question& q : *quiz->questions) q.time = 100;
    seconds(2);
    EXPECT_NEAR(barWidth(0), 80, 0.5f);
    EXPECT_EQ(barWidth(1), 120) << "only the current player's bar moves";
}

TEST_F(ClockAndPlayers, TheSliderChoosesHowManyOfTheConfiguredPlayersTakePart) {
    quiz->startCanvas = engine.findByPath("StartCanvas");
    // Two configured players are fewer than the 3 chosen on the slider later, which is what makes
    // the cap visible.
    quiz->players.resize(2);
    quiz->players[1].color = {};
    play(2);
    EXPECT_TRUE(shown("StartCanvas"));
    EXPECT_EQ(text("StartCanvas/NumberOfPlayers/HandleSlideArea/Handle/Text"), "1 PLAYERS");
    EXPECT_FALSE(quiz->askingQuestion) << "the match waits for StartGame";

    engine.findByPath("StartCanvas/NumberOfPlayers")->GetComponent<Slider>()->SetValue(3);
    EXPECT_EQ(text("StartCanvas/NumberOfPlayers/HandleSlideArea/Handle/Text"), "3 PLAYERS");
    EXPECT_EQ(quiz->questionsPerGroup, 6) << "the quota uses the slider's number";
    EXPECT_EQ(quiz->numberOfPlayers, 2) << "capped by the players configured";
    EXPECT_EQ(player(0).score, 0);
    EXPECT_EQ(player(1).score, 0);
    EXPECT_TRUE(shown("PlayersObject/P1"));
    Text& name = *engine.findByPath("PlayersObject/P1/Name")->GetComponent<Text>();
    EXPECT_EQ(name.text, "Bo");
    EXPECT_EQ(name.color.a, 0) << "a colour never set is fully transparent";

    engine.findByPath("StartCanvas/NumberOfPlayers")->GetComponent<Slider>()->SetValue(1);
    EXPECT_EQ(player(1).score, -1) << "a player not taking part sorts last";
    EXPECT_FALSE(shown("PlayersObject/P1"));
}

TEST_F(ClockAndPlayers, PanelsAndTheStripScrollToTheCurrentPlayerAndQuestion) {
    quiz->numberOfPlayers = 2;
    quiz->questionLimit = 3;
    setQuestions({100, 100, 100, 100});
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->progressTabSize, 50);
    seconds(2);
    // Tabs are 50 wide, so the first one's centre lies 25 from the strip's start and the second
    // one's 50 + 25 = 75. The strip moves left by that much, hence the minus signs.
    EXPECT_NEAR(engine.findByPath("ProgressObject")->rect.anchoredPosition.x, -25, 0.5f) << "tab 1's centre on the anchor";
    answer(true);
    ASSERT_TRUE(untilAsked());
    ASSERT_EQ(quiz->currentPlayer, 1);
    seconds(2);
    EXPECT_NEAR(engine.findByPath("PlayersObject")->rect.anchoredPosition.x, -300, 0.5f);
    EXPECT_NEAR(engine.findByPath("ProgressObject")->rect.anchoredPosition.x, -75, 0.5f);
}

TEST_F(ClockAndPlayers, OutOfLivesEndsTheGameOnlyWithALivesBar) {
    setQuestions({100, 100, 100});
    ASSERT_TRUE(untilAsked());
    player(0).lives = 0;
    quiz->Updatelives();
    EXPECT_TRUE(quiz->isGameOver);
    seconds(0.9f);
    EXPECT_FALSE(shown("GameOver")) << "after a second";
    seconds(0.2f);
    EXPECT_TRUE(shown("GameOver"));

    // A second scene is needed because the first match is already over. Its bar is removed before
    // the match gets going.
    QuizScene s;
    s.setQuestions({100, 100, 100});
    s.quiz->players[0].livesBar = nullptr;
    ASSERT_TRUE(s.untilAsked());
    s.player(0).lives = 0;
    s.quiz->Updatelives();
    EXPECT_FALSE(s.quiz->isGameOver) << "a player without a lives bar plays on";
}

}  // namespace
}  // namespace tiga::test
