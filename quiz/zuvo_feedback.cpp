// What a child sees of an answer: the marks on the answer cards, "Time's up!" and whose turn it is.
// Each mark is a scene object the quiz shows when the scene has it and skips when it has not.
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

namespace {

constexpr const char* kMarks[] = {"MarkRight", "MarkWrong", "MarkAnswer"};

}  // namespace

void ZuvoGameController::findFeedbackObjects() {
    if (GameObject* turn = engine().Find("PlayerTurn")) turnObject = turn;
    if (GameObject* timeUp = engine().Find("TimeUp")) timeUpObject = timeUp;
    setShown(turnObject.get(), false);
    setShown(timeUpObject.get(), false);
}

// A new question: no card is marked, and the clock has not run out.
void ZuvoGameController::clearFeedback() {
    for (size_t i = 0; i < answerObjects.size(); ++i)
        if (GameObject* s = slot(i))
            for (const char* mark : kMarks) setShown(s->child(mark), false);
    setShown(timeUpObject.get(), false);
}

void ZuvoGameController::showMark(int answerIndex, const char* mark) {
    GameObject* s = answerIndex >= 0 ? slot(static_cast<size_t>(answerIndex)) : nullptr;
    setShown(s ? s->child(mark) : nullptr, true);
}

// However the question ended (chosen, missed, out of time), the right answers turn green.
void ZuvoGameController::markRightAnswers(const Question& q) {
    for (size_t i = 0; i < shownAnswers(q); ++i)
        if (q.answers[i].isCorrect) showMark(static_cast<int>(i), "MarkAnswer");
}

void ZuvoGameController::showTimeUp() {
    setShown(timeUpObject.get(), true);
    if (Animation* anim = timeUpObject ? timeUpObject->GetComponent<Animation>() : nullptr; anim && anim->defaultClip())
        playDefaultClip(*anim, 1);
}

// In a match of several players, "Ann's turn" over the question, in Ann's colour; the label's clip
// fades it away and hides it.
void ZuvoGameController::announceTurn() {
    Player* p = player();
    if (!turnObject || !p || !playInTurns || numberOfPlayers < 2) return;
    GameObject& label = *turnObject;
    label.SetActive(true);
    if (GameObject* text = label.child("Text")) {
        showText(text, p->name + "'s turn");
        if (Text* widget = text->GetComponent<Text>()) widget->color = p->color;
    }
    if (Animation* anim = label.GetComponent<Animation>(); anim && anim->defaultClip()) playDefaultClip(*anim, 1);
}

}  // namespace tiga
