// The shared game flow: set-up, the frame tick, the clock, pause and the two endings.
#include "common/game_flow.h"

#include <cmath>

#include "common/easing.h"
#include "common/game_start.h"
#include "common/high_score.h"
#include "common/input_kind.h"
#include "common/scene_steps.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/number_text.h"

namespace tiga {

namespace {

// A button the flow listens to went down this frame; an empty name is no button and never fires.
bool wentDown(Input& input, const std::string& button) { return !button.empty() && input.GetButtonDown(button); }

}  // namespace

void GameFlow::startFlow(const std::string& interstitialUnitId) {
    Engine& e = engine();
    startGameScene(e, interstitial, interstitialUnitId, eventSystem, gameOverCanvas.get(), victoryCanvas.get());
    setShown(pauseCanvas.get(), false);
    if (GameObject* text = e.Find("ScoreText")) scoreText = text->GetComponent<Text>();
    UpdateScore();
    highScore = readHighScore(e);
    findTimer(e, timerIcon, timerBar, timerText);
    timeLeft = time;
    if (GameObject* source = e.FindWithTag(soundSourceTag)) soundSource = source;
}

void GameFlow::takeCursor(bool onlyOffHandheld) {
    GameObject* found = engine().Find("Cursor");
    if (!found) return;
    if (!onlyOffHandheld || engine().input().deviceType != DeviceType::Handheld) cursor = found;
    found->SetActive(false);
}

// ---- the frame

void GameFlow::Update() {
    float dt = engine().time().deltaTime;
    countScoreUp(dt);
    if (isGameOver) return listenForEndKeys();
    followSelection();
    if (timeLeft > 0 && (timeRunning || !clockWaitsForTimeRunning_)) timeLeft -= dt;
    UpdateTime();
    if (wentDown(engine().input(), pauseButton)) {
        if (isPaused)
            Unpause();
        else
            Pause(true);
    }
}

// Behind the end screen too, so that the counter finishes what it was counting.
void GameFlow::countScoreUp(float dt) {
    if (!(score > scoreCount)) return;
    scoreCount = ease(scoreCount, score, dt);
    UpdateScore();
}

void GameFlow::listenForEndKeys() {
    Input& input = engine().input();
    if (wentDown(input, confirmButton)) Restart();
    if (wentDown(input, pauseButton)) MainMenu();
}

// Directional input shows the cursor on the selected control; a pointer or a touch hides it again.
void GameFlow::followSelection() {
    GameObject* marker = cursor.get();
    if (!marker) return;
    const Input& input = engine().input();
    if (steeredByKeys(input)) marker->SetActive(true);
    if (pointedWith(input)) marker->SetActive(false);
    EventSystem* events = engine().eventSystem();
    if (GameObject* selected = events ? events->currentSelectedGameObject() : nullptr)
        marker->SetWorldPosition(selected->worldPosition());
}

// ---- score and clock

void GameFlow::UpdateScore() {
    if (scoreText) scoreText->text = numberText(static_cast<int>(std::ceil(scoreCount)));
}

void GameFlow::ChangeScore(float changeValue) {
    score += changeValue;
    UpdateScore();
}

void GameFlow::UpdateTime() {
    if (!timerIcon) return;
    // A clock of 0 s (or less) is empty from the start, not a division by zero.
    if (timerBar) timerBar->fillAmount = time > 0 ? timeLeft / time : 0;
    if (timerText) timerText->text = numberText(static_cast<int>(roundHalfEven(timeLeft)));
    if (timeLeft > 0) return;
    GameOver(1.5f);
    if (Animation* clip = timerIcon->GetComponent<Animation>()) clip->Play();
    playSound(soundSource.get(), soundTimeUp);
}

// ---- pause

void GameFlow::Pause(bool showMenu) {
    isPaused = true;
    engine().setTimeScale(0);
    if (EventSystem* events = eventSystem.get()) buttonBeforePause = events->currentSelectedGameObject();
    // Without a pause screen there would be no button to go on with: the pause key unpauses instead.
    if (!showMenu || !pauseCanvas) return;
    pauseCanvas->SetActive(true);
    // Inactive, the frame tick stops: only the pause screen's button can go on. Routines wait too, and go
    // on where they were once the game is unpaused.
    gameObject().SetActive(false);
}

void GameFlow::Unpause() {
    isPaused = false;
    engine().setTimeScale(1);
    setShown(pauseCanvas.get(), false);
    gameObject().SetActive(true);
    if (EventSystem* events = eventSystem.get()) events->SetSelectedGameObject(buttonBeforePause.get());
    unpaused();
}

// ---- the endings

// A game ends once: the ending started first is the one shown (the clock may run out while the last
// board's level-up waits, or the last pair may be matched while the game-over wait runs).
Routine GameFlow::GameOver(float delay) { return endGame(delay, false); }

Routine GameFlow::Victory(float delay) { return endGame(delay, true); }

// The screen is looked at once the wait is over, as a scene may swap it meanwhile.
Routine GameFlow::endGame(float delay, bool won) {
    if (isGameOver) co_return;
    isGameOver = true;
    co_await Seconds{delay};
    interstitial.offer();
    GameObject* screen = won ? victoryCanvas.get() : gameOverCanvas.get();
    if (!screen) co_return;
    showEndScreen(*screen, won);
    playSound(soundSource.get(), won ? soundVictory : soundGameOver);
}

void GameFlow::showEndScreen(GameObject& screen, bool needsBothTexts) {
    screen.SetActive(true);
    GameObject* scoreLine = screen.child("ScoreTexts/TextScore");
    GameObject* highScoreLine = screen.child("ScoreTexts/TextHighScore");
    if (needsBothTexts && !(scoreLine && highScoreLine)) return;
    showText(scoreLine, "SKOR " + numberText(score));
    storeHighScore(engine(), highScore, score);
    showText(highScoreLine, "SKOR TERTINGGI " + numberText(highScore));
}

void GameFlow::Restart() { engine().LoadScene(engine().activeSceneName()); }

void GameFlow::MainMenu() { engine().LoadScene(mainMenuLevelName); }

}  // namespace tiga
