// What the quiz does with a scene that lacks what it needs: one clear line each, and no crash.
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

class Setup : public QuizRig {
protected:
    int errorsContaining(std::string_view part) {
        int n = 0;
        for (const LogEntry& e : engine.log().entries()) n += e.level == LogLevel::Error && e.message.find(part) != std::string::npos;
        return n;
    }
    // A whole match played by answering, waiting out the clock and pressing on: it must not crash.
    void playThrough() {
        for (int i = 0; i < 6; ++i) {
            quiz->ChooseAnswer(0);
            quiz->ChooseAnswer(1);
            seconds(2);
        }
    }
};

TEST_F(Setup, MissingRequiredObjectsAreNamedOnceAndTheGamePlaysOn) {
    engine.findByPath("Panel/Text")->name = "Caption";
    engine.findByPath("Panel/AudioImage")->name = "Speaker";
    engine.findByPath("Answers/A1/Text")->name = "Label";
    quiz->answerObjects[2] = engine.findByPath("Bonus");  // no button there
    setQuestions({100, 100, 100}, 1);
    play(2);
    playThrough();
    EXPECT_EQ(errorsContaining("the question panel Panel has no \"Text\""), 1);
    EXPECT_EQ(errorsContaining("the question panel Panel has no \"AudioImage\""), 1);
    EXPECT_EQ(errorsContaining("the answer slot Answers/A1 has no \"Text\" child with a text"), 1);
    EXPECT_EQ(errorsContaining("the answer slot Bonus has no button"), 1);
    EXPECT_EQ(engine.log().entries().size(), 4u) << "nothing else goes wrong";
}

TEST_F(Setup, WithoutPlayersTheQuizSaysSoAndDoesNotCrash) {
    quiz->players.clear();
    setQuestions({100, 100}, 1);
    play(2);
    playThrough();
    EXPECT_EQ(errorsContaining("You cannot play the game without setting up at least one player in the Player Options list"), 1);
}

TEST_F(Setup, WithoutAPanelOrSlotsTheQuizSaysSo) {
    quiz->questionObject = nullptr;
    quiz->answerObjects.clear();
    setQuestions({100}, 1);
    play(2);
    playThrough();
    EXPECT_EQ(errorsContaining("the question panel (questionObject) is not set"), 1);
    EXPECT_EQ(errorsContaining("no answer slots (answerObjects) are set"), 1);
}

TEST_F(Setup, TheSceneStartsHidingWhatWaitsForLater) {
    quiz->startCanvas = engine.findByPath("StartCanvas");
    engine.findByPath("StartCanvas")->SetActive(false);
    engine.prefs().SetFloat("QuizHighScore", 120);
    play(1);
    EXPECT_TRUE(shown("StartCanvas")) << "the start screen is shown";
    for (const char* hidden : {"GameOver", "Victory", "Panel/ButtonContinue", "Panel/Image", "Answers/A0", "Answers/A3"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_FALSE(engine.findByPath("Panel")->GetComponent<Button>()->interactable);
    EXPECT_EQ(quiz->highScore, 120);
    EXPECT_FALSE(engine.input().multiTouchEnabled);
    EXPECT_EQ(quiz->soundSource.get(), engine.findByPath("GameController"));
}

// An empty list still ends as it always did (scenes may rely on it), but the author is told.
TEST_F(Setup, AQuizWithoutQuestionsIsWonAtOnceAndTheLogSaysWhichScene) {
    setQuestions({});
    play(3);
    EXPECT_TRUE(quiz->isGameOver);
    EXPECT_TRUE(shown("Victory"));
    EXPECT_EQ(text("Victory/TextResult"), "Ann wins with 0 points!");
    int warnings = 0;
    for (const LogEntry& e : engine.log().entries())
        warnings += e.level == LogLevel::Warning && e.message == "Quiz has no questions to ask";
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace tiga::test
