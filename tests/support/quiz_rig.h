// A quiz scene from the fixtures in an engine of its own, its controller, and the moves of a player, for the quiz tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "quiz/zuvo_game_controller.h"
#include "tests/support/game_controller.h"

namespace tiga::test {

constexpr float kFrame = 1.0f / 60;

// A question document of two questions, "First" (bonus 100) and "Second" (200), each with "right" and "wrong".
inline const std::string kTwoQuestions =
    "<quiz><record><Question>First</Question><Bonus>100</Bonus><Time>10</Time><Answers>"
    "<Answer c='True' s=''>right</Answer><Answer c='False' s=''>wrong</Answer></Answers></record>"
    "<record><Question>Second</Question><Bonus>200</Bonus><Time>10</Time><Answers>"
    "<Answer c='True' s=''>right</Answer><Answer c='False' s=''>wrong</Answer></Answers></record></quiz>";

// One per test, or per row of a table: a row that shared an engine with the one before it would inherit
// its preferences, clock, random draws and recorded adverts and speech.
class QuizScene {
public:
    explicit QuizScene(const std::string& scene = "Quiz") {
        registerQuizTypes();
        // The kept web list lives for the process; every scene starts as a new process would.
        ZuvoGameController::questionsFromWeb = std::make_shared<std::vector<Question>>();
        quiz = loadController<ZuvoGameController>(engine, scene);
    }

    Engine engine{{TIGA_TEST_FIXTURES "/quiz", ""}};
    ZuvoGameController* quiz = nullptr;

    // Questions "Q1", "Q2"... with these bonuses; the answer "right" is correct, "w1" to "w3" are not.
    void setQuestions(const std::vector<float>& bonuses, float time = 10) {
        quiz->questions->clear();
        for (size_t i = 0; i < bonuses.size(); ++i) {
            Question q;
            q.question = "Q" + std::to_string(i + 1);
            q.answers = {{"right", nullptr, true}, {"w1", nullptr, false}, {"w2", nullptr, false}, {"w3", nullptr, false}};
            q.bonus = bonuses[i];
            q.time = time;
            quiz->questions->push_back(q);
        }
    }

    void play(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    void seconds(float s) { play(static_cast<int>(std::ceil(s * 60 - 1e-3))); }
    // Plays until a question is laid out and its clock runs (or the match ends); false when none came.
    bool untilAsked(float limit = 5) {
        for (int i = 0; i < limit * 60; ++i) {
            if (quiz->timerRunning) return true;
            if (quiz->isGameOver) return false;
            engine.frame(kFrame);
        }
        return quiz->timerRunning;
    }

    // The first shown slot, still open to a press, whose answer is right (or wrong).
    int slotOf(bool right) const {
        Question* q = quiz->question();
        for (size_t i = 0; q && i < q->answers.size() && i < quiz->answerObjects.size(); ++i) {
            auto* button = quiz->answerObjects[i]->GetComponent<Button>();
            if (q->answers[i].isCorrect == right && button->interactable) return static_cast<int>(i);
        }
        return -1;
    }
    void answer(bool right) { quiz->ChooseAnswer(slotOf(right)); }
    // Plays the match: each character answers the open question, 'r' right and 'w' wrong; after the last
    // character of a question the next one is awaited. Returns the bonuses of the questions laid out.
    std::vector<float> playMatch(const std::vector<std::string>& moves) {
        std::vector<float> asked;
        for (const std::string& question : moves) {
            if (!untilAsked()) break;
            asked.push_back(quiz->question()->bonus);
            for (char c : question) answer(c == 'r');
            play(1);
        }
        untilAsked();
        play(2);  // an ending starts after a wait of 0 s: the next frame
        return asked;
    }

    Player& player(int i) { return quiz->players.at(i); }
    std::string text(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    bool shown(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        return o && o->activeInHierarchy();
    }
    ScriptedAds& ads() { return static_cast<ScriptedAds&>(*engine.services().ads); }
    RecordedSpeech& speech() { return static_cast<RecordedSpeech&>(*engine.services().speech); }
    RecordedSound& sound() { return static_cast<RecordedSound&>(*engine.services().sound); }
};

// A test with a scene of its own: Scene is QuizScene, or a suite's scene with helpers its tables need too.
template <class Scene = QuizScene>
class SceneTest : public ::testing::Test, public Scene {};

using QuizRig = SceneTest<>;

}  // namespace tiga::test
