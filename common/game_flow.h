// The game flow that the pairs and the word controllers are built on: the score and its counter, the
// clock with its bar and number, pause, the cursor, the end keys, game over and victory with their
// screens and the stored high score, and the interstitial offered at the end.
#pragma once

#include <string>

#include "common/interstitial.h"
#include "common/scenes.h"
#include "platform/audio_source.h"
#include "platform/type_info.h"
#include "platform/widgets.h"

namespace tiga {

class GameFlow : public Component {
public:
    // ---- settings
    float time = 10;  // seconds on the clock at start; also where the timer bar is full
    Ref<GameObject> pauseCanvas;
    Ref<GameObject> gameOverCanvas;
    Ref<GameObject> victoryCanvas;
    std::string mainMenuLevelName = kStartMenuScene;
    AudioClipRef soundTimeUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "Sound";
    // Input buttons the flow reads itself; "" reads none (the shipped scenes leave the keys to the
    // screens' buttons, common/press_on_back.h).
    std::string confirmButton = "Submit";  // after the end: play the level again
    std::string pauseButton = "Cancel";    // in play: pause and unpause; after the end: the main menu

    // ---- state
    Ref<EventSystem> eventSystem;
    float score = 0;
    float scoreCount = 0;  // what the score display shows, counting up towards `score`
    Ref<Text> scoreText;
    float highScore = 0;
    float timeLeft = 10;  // may fall below 0
    Ref<GameObject> timerIcon;
    Ref<Image> timerBar;
    Ref<Text> timerText;
    Ref<GameObject> cursor;
    bool isGameOver = false;
    Ref<GameObject> soundSource;
    bool isPaused = false;
    Ref<GameObject> buttonBeforePause;
    Interstitial interstitial;
    bool timeRunning = false;  // the word game's clock runs only while this is set

    // ---- operations for scene controls
    void Pause(bool showMenu);
    void Unpause();

    // ---- the flow's own steps, which the games call
    void UpdateScore();
    void UpdateTime();
    void ChangeScore(float changeValue);
    Routine GameOver(float delay);
    Routine Victory(float delay);
    void Restart();
    void MainMenu();

    void Update() override;

protected:
    // The one difference between the games: the word game's clock waits for `timeRunning`.
    explicit GameFlow(bool clockWaitsForTimeRunning) : clockWaitsForTimeRunning_(clockWaitsForTimeRunning) {}

    // The set-up both games begin with: the advert, one touch, the event system, the screens hidden, the
    // score display, the stored high score, the clock, its objects and the sound source.
    void startFlow(const std::string& interstitialUnitId);
    // "Cursor", hidden; taken as the cursor unless `onlyOffHandheld` and the device is a phone or tablet.
    void takeCursor(bool onlyOffHandheld);
    // After `Unpause` has done its part: what else a game's pause covered.
    virtual void unpaused() {}

    // The fields and operations of the flow in a game's type table, under the names scene files use.
    template <class C>
    static void describeFlow(TypeBuilder<C>& t) {
        using F = GameFlow;
        t.field("time", &F::time).field("pauseCanvas", &F::pauseCanvas).field("gameOverCanvas", &F::gameOverCanvas);
        t.field("victoryCanvas", &F::victoryCanvas).field("mainMenuLevelName", &F::mainMenuLevelName);
        t.field("soundTimeUp", &F::soundTimeUp).field("soundGameOver", &F::soundGameOver);
        t.field("soundVictory", &F::soundVictory).field("soundSourceTag", &F::soundSourceTag);
        t.field("confirmButton", &F::confirmButton).field("pauseButton", &F::pauseButton);
        t.state("eventSystem", &F::eventSystem).state("score", &F::score).state("scoreCount", &F::scoreCount);
        t.state("scoreText", &F::scoreText).state("highScore", &F::highScore).state("timeLeft", &F::timeLeft);
        t.state("timerIcon", &F::timerIcon).state("timerBar", &F::timerBar).state("timerText", &F::timerText);
        t.state("cursor", &F::cursor).state("isGameOver", &F::isGameOver).state("soundSource", &F::soundSource);
        t.state("isPaused", &F::isPaused).state("buttonBeforePause", &F::buttonBeforePause);
        t.op("Pause", &F::Pause).op("Unpause", &F::Unpause).op("UpdateScore", &F::UpdateScore);
        t.op("UpdateTime", &F::UpdateTime).op("ChangeScore", &F::ChangeScore);
        t.op("GameOver", &F::GameOver).op("Victory", &F::Victory).op("Restart", &F::Restart).op("MainMenu", &F::MainMenu);
    }

private:
    // Game over or victory: ends the game at once, shows its screen `delay` seconds later.
    Routine endGame(float delay, bool won);
    void countScoreUp(float dt);
    void listenForEndKeys();
    void followSelection();
    // The end screen with the score and the high score; `needsBothTexts`: only when it has both texts.
    void showEndScreen(GameObject& screen, bool needsBothTexts);

    bool clockWaitsForTimeRunning_;
};

}  // namespace tiga
