// The quiz's own small phrases: the bonus panel, the progress tab, answer slots, the current player and question.
#include <algorithm>

#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

void ZuvoGameController::showBonus() { showText(bonusObject ? bonusObject->child("Text") : nullptr, numberText(bonus)); }

// The tab of the question being asked: the strip's child number questionLimitCount.
void ZuvoGameController::colourTab(Color colour) {
    GameObject* tab = progressObject ? progressObject->childAt(static_cast<size_t>(std::max(questionLimitCount, 0))) : nullptr;
    if (Image* image = tab ? tab->GetComponent<Image>() : nullptr) image->color = colour;
}

GameObject* ZuvoGameController::slot(size_t i) const { return i < answerObjects.size() ? answerObjects[i].get() : nullptr; }

Text* ZuvoGameController::slotText(size_t i) const {
    GameObject* text = slot(i) ? slot(i)->child("Text") : nullptr;
    return text ? text->GetComponent<Text>() : nullptr;
}

size_t ZuvoGameController::shownAnswers(const Question& q) const { return std::min(q.answers.size(), answerObjects.size()); }

Player* ZuvoGameController::player() {
    return currentPlayer >= 0 && static_cast<size_t>(currentPlayer) < players.size() ? &players[currentPlayer] : nullptr;
}

Question* ZuvoGameController::question() const {
    if (!questions || currentQuestion < 0 || static_cast<size_t>(currentQuestion) >= questions->size()) return nullptr;
    return &(*questions)[currentQuestion];
}

}  // namespace tiga
