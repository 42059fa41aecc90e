// Players and their standing: how many take part, the score count-up, lives bars, panels, the clock.
#include <algorithm>
#include <cmath>

#include "common/easing.h"
#include "common/input_kind.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/ui_screens.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

namespace {

constexpr float kLivesBarEaseRate = 8;

}  // namespace

void ZuvoGameController::SetNumberOfPlayers(float setValue) {
    numberOfPlayers = static_cast<int>(roundHalfEven(setValue));
    questionsPerGroup = numberOfPlayers * defaultQuestionsPerGroup;
    if (startCanvas)
        showText(startCanvas->child("NumberOfPlayers/HandleSlideArea/Handle/Text"), numberText(numberOfPlayers) + " PLAYERS");
    UpdatePlayers();
}

void ZuvoGameController::UpdatePlayers() {
    int configured = static_cast<int>(players.size());
    if (configured < numberOfPlayers) numberOfPlayers = configured;
    if (playersObject) {
        for (int i = 0; i < configured; ++i) {
            bool playing = i < numberOfPlayers;
            players[i].score = playing ? 0 : -1;  // those not taking part sort last at the victory
            if (GameObject* panel = playersObject->childAt(i)) panel->SetActive(playing);
        }
    }
    if (players.empty()) {
        engine().log().Error("You cannot play the game without setting up at least one player in the Player Options list");
        return;
    }
    for (int i = numberOfPlayers - 1; i >= 0; --i) {
        currentPlayer = i;
        UpdateScore();
        Player& p = players[i];
        p.lives = lives;
        if (Text* name = p.nameText ? p.nameText->GetComponent<Text>() : nullptr) {
            name->text = p.name;
            name->color = p.color;
        }
    }
    Player* first = player();
    // The scene's bar at full lives sets the width of one life.
    if (first && first->livesBar && first->lives > 0) livesBarWidth = first->livesBar->gameObject().size().x / first->lives;
}

void ZuvoGameController::UpdateScore() {
    Player* p = player();
    if (p && p->scoreText) showText(p->scoreText.get(), numberText(p->score));
}

void ZuvoGameController::Update() {
    float dt = engine().time().deltaTime;
    scrollProgressStrip(dt);
    if (static_cast<size_t>(currentPlayer) < players.size()) {
        scrollPlayerPanels(dt);
        countScoreUp(dt);
        sizeLivesBar(dt);
    }
    if (isGameOver) return;
    keyboardMode();
    if (timeLeft > 0 && timerRunning) timeLeft -= dt;
    UpdateTime();
}

void ZuvoGameController::keyboardMode() {
    const Input& in = engine().input();
    if (!keyboardControls && steeredByKeys(in)) {
        keyboardControls = true;
        // Not from behind a screen (paused, say): the keys stay on the screen's own buttons.
        // A first selection that has gone (the start screen's button) counts as none.
        GameObject* first = eventSystem ? eventSystem->firstSelected.get() : nullptr;
        if (askingQuestion && eventSystem && (!first || !first->activeInHierarchy()) && !topScreen(engine()))
            select(eventSystem.get(), slot(0));
    }
    // Pointer input in the same frame wins.
    if (pointedWith(in)) keyboardControls = false;
}

void ZuvoGameController::scrollProgressStrip(float dt) {
    if (!progressObject || !progressTabObject) return;
    Vec2& at = progressObject->rect.anchoredPosition;
    at.x = ease(at.x, progressTabSize * (0.5f - static_cast<float>(questionLimitCount)), dt);
}

// Brings the current player's panel under the bonus panel; panels are 200 units apart.
void ZuvoGameController::scrollPlayerPanels(float dt) {
    Player& p = players[currentPlayer];
    if (!p.nameText || !bonusObject || !playersObject) return;
    if (bonusObject->worldPosition().x == p.nameText->worldPosition().x) return;
    Vec2& at = playersObject->rect.anchoredPosition;
    at.x = ease(at.x, -200.0f * static_cast<float>(currentPlayer) - 100, dt);
}

void ZuvoGameController::countScoreUp(float dt) {
    Player& p = players[currentPlayer];
    if (p.score < p.scoreCount) {
        // Rounded up: at least a point a frame, and a fractional true score shows as the next whole one.
        p.score = std::ceil(ease(p.score, p.scoreCount, dt));
        UpdateScore();
    }
}

void ZuvoGameController::sizeLivesBar(float dt) {
    Player& p = players[currentPlayer];
    if (!p.livesBar) return;
    GameObject& bar = p.livesBar->gameObject();
    bar.SetSize(0, ease(bar.size().x, p.lives * livesBarWidth, dt, kLivesBarEaseRate));
}

void ZuvoGameController::UpdateTime() {
    if (!timerIcon) return;  // untimed questions never time out
    float dt = engine().time().deltaTime;
    if (timerBar) {
        if (timerRunning) {
            Question* q = question();
            float allowed = q ? q->time : 0;
            timerBar->fillAmount = allowed > 0 ? clamp01(timeLeft / allowed) : 0;
        } else {
            timerBar->fillAmount = ease(timerBar->fillAmount, 1, dt);  // refills between questions
        }
    }
    if (timerText) timerText->text = timerRunning ? numberText(roundHalfEven(std::max(timeLeft, 0.0f))) : "";
    if (timeLeft <= 0 && timerRunning) {
        if (Player* p = player()) p->lives -= 1;
        if (Animation* anim = timerIcon->GetComponent<Animation>(); anim && anim->defaultClip()) anim->Play();
        playSound(soundSource.get(), soundTimeUp);
        showTimeUp();
        ShowResult();  // stops the clock: a question times out once
    }
}

void ZuvoGameController::Updatelives() {
    // An ended match is not ended again (the answer buttons and the time-up clip may both ask).
    if (isGameOver) return;
    Player* p = player();
    if (!p || !p->livesBar || p->lives > 0) return;
    interstitial.offer(questionNumber > 5);  // at game over, only after more than five right answers
    GameOver(1);
}

}  // namespace tiga
