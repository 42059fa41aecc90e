// The question loop: bonus groups, mistakes, turns, the question limit, the first question, follow-ups.
#include "tests/support/quiz_rig.h"

namespace tiga::test {
namespace {

using Bonuses = std::vector<float>;
using Moves = std::vector<std::string>;

// The fixture adds nothing of its own. Single scenarios use the inherited scene directly, while
// the tests that loop over cases build a new QuizScene for each, so score, lives and position in
// the list start afresh.
class QuestionLoop : public QuizRig {};

// Each string in moves holds the answers to one question, so "ww" uses one up. The quota is two
// right answers. In the second case the 100 gives one and the first 200 the other, so the jump
// passes the remaining 200s, finds no higher group and ends in victory. In the last case a counted
// mistake would have made the quota full after the first "r" and skipped the third 100.
TEST_F(QuestionLoop, BonusGroupsJumpAfterEnoughCorrectAnswers) {
    struct Case {
        Bonuses list;
        Moves moves;
        Bonuses asked;
    } cases[] = {
        // Two right among the 100s jump to the first 200: the third 100 is skipped.
        {{100, 100, 100, 200, 200, 300}, {"r", "r", "r", "r", "r"}, {100, 100, 200, 200, 300}},
        // A group that runs out first is simply followed, and its right answers carry over.
        {{100, 200, 200, 200}, {"r", "r"}, {100, 200}},
        // Wrong answers never count towards a group.
        {{100, 100, 100, 200}, {"ww", "r", "r", "r"}, {100, 100, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list) + " answered " + ::testing::PrintToString(c.moves));
        QuizScene s;
        s.setQuestions(c.list);
        EXPECT_EQ(s.playMatch(c.moves), c.asked);
        EXPECT_TRUE(s.quiz->isGameOver);
        EXPECT_TRUE(s.shown("Victory"));
    }
}

// All moves go to the first question. The bonus is multiplied by bonusLoss after a wrong answer:
// 100 becomes 50, then 25, so "wwr" with three mistakes allowed scores 25. Reaching
// maximumMistakes instead drops the bonus to 0 and takes one of the three lives. A bonusLoss of 0
// leaves nothing to win after one mistake, yet costs no life.
TEST_F(QuestionLoop, WrongAnswersShrinkTheBonusAndTheLastMistakeCostsALife) {
    struct Case {
        std::string moves;
        int maximumMistakes;
        float bonusLoss;
        float score, lives;
        std::string bonusText;
    } cases[] = {
        {"wr", 2, 0.5f, 50, 3, "50"},
        {"ww", 2, 0.5f, 0, 2, "0"},
        {"wwr", 3, 0.5f, 25, 3, "25"},
        {"wr", 2, 0, 0, 3, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves + " with " + std::to_string(c.maximumMistakes) + " mistakes allowed, a loss of " +
                     ::testing::PrintToString(c.bonusLoss));
        QuizScene s;
        s.setQuestions({100, 100});
        s.quiz->maximumMistakes = c.maximumMistakes;
        s.quiz->bonusLoss = c.bonusLoss;
        ASSERT_TRUE(s.untilAsked());
        for (char m : c.moves) {
            // Checked before each answer, so every earlier mistake must have left the question
            // open; only the last move may close it.
            EXPECT_TRUE(s.quiz->askingQuestion) << c.moves << ": one player tries again after a wrong answer";
            s.answer(m == 'r');
        }
        EXPECT_FALSE(s.quiz->askingQuestion) << c.moves;
        EXPECT_EQ(s.player(0).scoreCount, c.score) << c.moves;
        EXPECT_EQ(s.player(0).lives, c.lives) << c.moves;
        EXPECT_EQ(s.text("Bonus/Text"), c.bonusText) << c.moves;
    }
}

TEST_F(QuestionLoop, WithTurnsAWrongAnswerEndsTheTurnWithoutALife) {
    quiz->numberOfPlayers = 2;
    setQuestions({100, 100, 100, 100});
    ASSERT_TRUE(untilAsked());
    // Two right answers for each of two players make 4.
    EXPECT_EQ(quiz->questionsPerGroup, 4) << "the group quota is per player";
    answer(false);
    EXPECT_FALSE(quiz->askingQuestion);
    EXPECT_EQ(player(0).lives, 3);
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->currentPlayer, 1);
    // currentQuestion counts from zero, so a result handled twice would show here as 2.
    EXPECT_EQ(quiz->currentQuestion, 1) << "the result is shown once: one next question";
    answer(true);
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->currentPlayer, 0);
    // The full 100: player 0's mistake on the question before does not shrink the bonus of player
    // 1.
    EXPECT_EQ(player(1).scoreCount, 100);

    // The wrong answer that is also the last allowed mistake costs the life, and still one result.
    quiz->maximumMistakes = 1;
    // Player 0 is on the third question here, so a single next question leads to index 3, the last
    // of the four.
    answer(false);
    EXPECT_EQ(player(0).lives, 2);
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->currentQuestion, 3);
    EXPECT_EQ(quiz->currentPlayer, 1);
}

TEST_F(QuestionLoop, TheQuestionLimitEndsTheMatchAndOffersTheAdvertAboveFive) {
    struct Case {
        int limit;
        AdService::State advert;
    } cases[] = {{3, AdService::State::Loaded}, {6, AdService::State::Shown}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a limit of " + std::to_string(c.limit));
        QuizScene s;
        s.setQuestions(Bonuses(10, 100));
        // Unsorted, the list is one group. Sorted, ten equal bonuses would end the match after two
        // right answers, before either limit is reached.
        s.quiz->sortQuestions = false;
        s.quiz->questionLimit = c.limit;
        Bonuses asked = s.playMatch(Moves(10, "r"));
        EXPECT_EQ(asked.size(), static_cast<size_t>(c.limit));
        EXPECT_EQ(s.ads().interstitialState(), c.advert) << c.limit;
        EXPECT_EQ(s.text("Victory/ScoreTexts/TextProgress"), std::to_string(c.limit) + "/" + std::to_string(c.limit));
        GameObject* strip = s.engine.findByPath("ProgressObject");
        // The template stays as child 0, so tab n is child n: a limit of 3 gives 4 children, and
        // childAt(3) is the tab of the last question, green after its right answer.
        ASSERT_EQ(strip->childCount(), static_cast<size_t>(c.limit) + 1) << "a tab per question after the template";
        EXPECT_FALSE(strip->childAt(0)->activeSelf()) << "the template is hidden";
        EXPECT_EQ(s.text("ProgressObject/Tab2/Text"), "2");
        EXPECT_EQ(strip->childAt(c.limit)->GetComponent<Image>()->color, (Color{0, 1, 0, 1}));
    }
}

TEST_F(QuestionLoop, TheLimitIsClampedToTheList) {
    // Only the first pair spells out its type; the braced ones after it take theirs from it. A
    // negative limit becomes 0, which still lets a question be asked, so 0 does not mean an empty
    // match.
    for (auto [given, kept] : {std::pair{20, 10}, {-1, 0}, {4, 4}}) {
        SCOPED_TRACE("a limit of " + std::to_string(given));
        QuizScene s;
        s.setQuestions(Bonuses(10, 100));
        s.quiz->questionLimit = given;
        ASSERT_TRUE(s.untilAsked());
        EXPECT_EQ(s.quiz->questionLimit, kept) << given;
    }
}

// No limit is set here, and one question is enough for the advert, whereas a match ended by a
// limit of 3 leaves it merely loaded.
TEST_F(QuestionLoop, UsingTheListUpOffersTheAdvertAlways) {
    setQuestions({100});
    playMatch({"r"});
    EXPECT_TRUE(shown("Victory"));
    EXPECT_EQ(ads().interstitialState(), AdService::State::Shown);
}

TEST_F(QuestionLoop, FirstQuestionCountsFromOneInTheSortedList) {
    setQuestions({300, 100, 200, 500, 400});
    // Sorted, the list runs 100 to 500 and its third entry is 300. Counting from zero would give
    // 400, and the unsorted list 200.
    quiz->firstQuestion = 3;
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->question()->bonus, 300);

    QuizScene s;
    s.setQuestions({300, 100, 200});
    s.quiz->firstQuestion = 4;
    EXPECT_FALSE(s.untilAsked()) << "past the list: straight to victory";
    s.play(1);
    EXPECT_TRUE(s.shown("Victory"));
    EXPECT_EQ(s.text("Panel/Text"), "");
}

TEST_F(QuestionLoop, AnUnsortedListIsOneGroupAskedInItsOrder) {
    setQuestions({300, 100, 200});
    quiz->sortQuestions = false;
    quiz->randomizeQuestions = false;
    // The fourth "r" is spare: the match is over after three questions, and the quota equal to the
    // list's length prevents an earlier jump.
    EXPECT_EQ(playMatch({"r", "r", "r", "r"}), (Bonuses{300, 100, 200}));
    EXPECT_EQ(quiz->questionsPerGroup, 3);
    EXPECT_TRUE(shown("Victory"));
}

TEST_F(QuestionLoop, AnswersPastTheLastSlotAreNeitherShownNorTaken) {
    setQuestions({100});
    Question& q = quiz->questions->front();
    q.answers = {{"a", nullptr, false}, {"b", nullptr, false}, {"c", nullptr, false},
                 {"d", nullptr, false}, {"e", nullptr, true},  {"f", nullptr, true}};
    // Shuffling could move "e" or "f", the right answers, into one of the four visible slots. Kept
    // in order, they sit at 4 and 5, where accepting either would show in the score.
    quiz->randomizeAnswers = false;
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(text("Answers/A3/Text"), "d");
    quiz->ChooseAnswer(4);
    quiz->ChooseAnswer(5);
    quiz->ChooseAnswer(-1);
    EXPECT_TRUE(quiz->askingQuestion);
    EXPECT_EQ(player(0).scoreCount, 0);
}

TEST_F(QuestionLoop, FewerAnswersHideTheSpareSlotsAndNoneOrNoTextDoNotStopTheLoop) {
    setQuestions({100, 100, 100}, 1);
    // The edits below go by index, so the list must be asked in its given order.
    quiz->randomizeQuestions = false;
    (*quiz->questions)[0].answers.resize(2);
    (*quiz->questions)[1].answers.clear();
    (*quiz->questions)[1].question.clear();
    ASSERT_TRUE(untilAsked());
    EXPECT_TRUE(shown("Answers/A1"));
    EXPECT_FALSE(shown("Answers/A2"));
    answer(true);
    ASSERT_TRUE(untilAsked());
    for (const char* s : {"Answers/A0", "Answers/A1", "Answers/A2", "Answers/A3"}) EXPECT_FALSE(shown(s)) << s;
    EXPECT_EQ(text("Panel/Text"), "");
    // With no slot to press, only the clock can move the quiz on. The timeout is not a right
    // answer, so the group's quota stays unmet and the third question is still asked.
    seconds(1.2f);  // times out
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(quiz->currentQuestion, 2);
}

TEST_F(QuestionLoop, AFollowUpWaitsForTheContinueButtonOnce) {
    setQuestions({100, 100, 100});
    // Two right answers would fill the quota of a sorted group and end the match before the third
    // question, which the last check needs.
    quiz->sortQuestions = false;
    quiz->randomizeQuestions = false;
    (*quiz->questions)[0].followup = "Cats purr.";
    (*quiz->questions)[1].followup = "";  // empty: no follow-up
    ASSERT_TRUE(untilAsked());
    // Noted while the question is open, because the checks after the answer need the slot's index.
    int right = slotOf(true);
    answer(true);
    seconds(3);
    EXPECT_FALSE(quiz->timerRunning) << "the quiz waits for the continue button";
    EXPECT_TRUE(shown("Panel/Followup"));
    EXPECT_EQ(text("Panel/Followup"), "Cats purr.");
    EXPECT_TRUE(shown("Panel/ButtonContinue"));
    EXPECT_EQ(engine.eventSystem()->selected.get(), quiz->answerObjects[right].get());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(quiz->answerObjects[i]->GetComponent<Button>()->interactable, i == right) << i;

    quiz->SkipQuestion();
    quiz->SkipQuestion();  // the button stays on screen; a second press starts nothing
    EXPECT_FALSE(shown("Panel/Followup"));
    ASSERT_TRUE(untilAsked());
    // A second press that counted would have moved on to 2.
    EXPECT_EQ(quiz->currentQuestion, 1);
    answer(true);
    ASSERT_TRUE(untilAsked()) << "an empty follow-up is none";
    EXPECT_EQ(quiz->currentQuestion, 2);
}

TEST_F(QuestionLoop, QuestionsAndAnswersWithAVoiceAreSpoken) {
    auto voice = std::make_shared<AudioClip>();
    setQuestions({100, 100});
    quiz->randomizeQuestions = false;
    Question& q = quiz->questions->front();
    q.audio = voice;
    // Only the first question and its right answer carry the clip; the second question has none,
    // which is why its audio image is hidden later.
    q.answers[0].audio = voice;
    ASSERT_TRUE(untilAsked());
    EXPECT_TRUE(shown("Panel/AudioImage"));
    EXPECT_EQ(speech().spoken, (std::vector<std::string>{"Q1"}));
    answer(true);
    EXPECT_EQ(speech().spoken, (std::vector<std::string>{"Q1", "right"}));
    ASSERT_TRUE(untilAsked());
    EXPECT_FALSE(shown("Panel/AudioImage"));
    answer(true);
    EXPECT_EQ(speech().spoken.back(), "right") << "a lone player hears the last text again";
}

TEST_F(QuestionLoop, KeyboardModeSelectsTheFirstSlotAndThePointerLeavesIt) {
    setQuestions({100, 100});
    ASSERT_TRUE(untilAsked());
    engine.input().setAxis("Horizontal", 1);
    play(1);
    // The axis goes back to rest before the checks, so keyboard mode has to outlast the key press
    // that began it.
    engine.input().setAxis("Horizontal", 0);
    EXPECT_TRUE(quiz->keyboardControls);
    EXPECT_EQ(engine.eventSystem()->selected.get(), quiz->answerObjects[0].get());
    answer(true);
    ASSERT_TRUE(untilAsked());
    EXPECT_EQ(engine.eventSystem()->selected.get(), quiz->answerObjects[0].get()) << "a new question selects slot 0";
    engine.input().pointerMove({10, 10});
    play(1);
    EXPECT_FALSE(quiz->keyboardControls);
}

}  // namespace
}  // namespace tiga::test
