// The quiz screen the benchmarks measure: a shipped level with a question, four answers, the timer,
// the bonus, four player panels and a progress strip of ten tabs, its clock wound up so that it stays.
#pragma once

#include "app/game_types.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// Empty when the level came up as expected; otherwise what went wrong.
inline std::string startQuizScreen(Engine& engine) {
    registerGameTypes();
    if (!engine.loadSceneNow("CS_Game3")) return "CS_Game3 did not load";
    GameObject* controller = engine.findByPath("GameController");
    GameObject* start = engine.findByPath("Canvas/StartCanvas/StartButton");
    GameObject* players = engine.findByPath("Canvas/StartCanvas/NumberOfPlayers");
    auto* quiz = controller ? controller->GetComponent<ZuvoGameController>() : nullptr;
    if (!quiz || !start || !players) return "CS_Game3 lacks its controller, start button or players slider";
    quiz->questionLimit = 10;
    engine.frame(1.0f / 60);  // the start screen's first frame, as a player sees it before pressing
    players->GetComponent<Slider>()->SetValue(4);
    start->GetComponent<Button>()->Press();
    for (int i = 0; i < 600 && !quiz->timerRunning; ++i) engine.frame(1.0f / 60);
    if (!quiz->timerRunning) return "no question came within 10 s";
    // Kept running through every timed frame instead of running out into the next question.
    quiz->timeLeft = 1e5f;
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);  // the answers' entrance plays out
    return {};
}

}  // namespace tiga
