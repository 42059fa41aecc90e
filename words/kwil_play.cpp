// Playing a word: picking two tiles, gliding them into each other's places, checking the order, and the
// hint that costs seconds of the clock.
#include <algorithm>

#include "common/scene_steps.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"

namespace tiga {

namespace {

constexpr int kSwapTicks = 20;
constexpr float kSwapSpeed = 10;  // share of the way covered per second of fixed ticks
constexpr float kHintCost = 5;    // seconds
constexpr float kLevelUpDelay = 0.2f;

void playTileClip(GameObject* tile, const char* clip) {
    if (Animation* player = tile ? tile->GetComponent<Animation>() : nullptr) player->Play(clip);
}

// Swaps the places of two children of one parent in its order.
void exchangeOrder(GameObject& a, GameObject& b) {
    size_t ia = a.siblingIndex(), ib = b.siblingIndex();
    GameObject& earlier = ia < ib ? a : b;
    GameObject& later = ia < ib ? b : a;
    size_t first = std::min(ia, ib), second = std::max(ia, ib);
    later.SetSiblingIndex(first);
    earlier.SetSiblingIndex(second);
}

}  // namespace

void KwilGameController::SelectLetter(Ref<GameObject> tile) {
    if (isSwapping || isGameOver || !timeRunning || isPaused || !tile) return;
    GameObject* selected = letterCurrent.get();
    if (!selected) {
        letterCurrent = tile;
        playTileClip(tile.get(), "LetterSelect");
    } else if (selected == tile.get()) {
        playTileClip(selected, "LetterIdle");
        letterCurrent = nullptr;
    } else {
        isSwapping = true;
        SwapLetters(letterCurrent, tile->worldPosition(), tile, selected->worldPosition());
        playTileClip(selected, "LetterIdle");
        playSound(soundSource.get(), soundSwap);
    }
    playSound(soundSource.get(), soundSelect);
}

// The grid would put the tiles back on their cells every frame: it rests while they glide, and lays them
// out again in their new order once they have swapped.
Routine KwilGameController::SwapLetters(Ref<GameObject> firstLetter, Vec2 firstTarget, Ref<GameObject> secondLetter,
                                        Vec2 secondTarget) {
    Ref<GridLayout> grid = lettersGrid;
    if (grid) grid->setEnabled(false);
    for (int iterations = kSwapTicks; iterations > 0; --iterations) {
        co_await FixedTick{};
        float t = std::clamp(kSwapSpeed * engine().time().fixedDeltaTime, 0.0f, 1.0f);
        for (auto [tile, target] : {std::pair{firstLetter.get(), firstTarget}, {secondLetter.get(), secondTarget}})
            if (tile) tile->SetWorldPosition(tile->worldPosition() + (target - tile->worldPosition()) * t);
    }
    if (firstLetter && secondLetter && firstLetter->parent() == secondLetter->parent()) exchangeOrder(*firstLetter, *secondLetter);
    if (grid) grid->setEnabled(true);
    isSwapping = false;
    letterCurrent = nullptr;
    CheckWord();
}

Routine KwilGameController::CheckWord() {
    if (currentWord.empty() || shownOrder() != currentWord) co_return;
    for (GameObject* tile : shownTiles()) {
        playTileClip(tile, "LetterCorrect");
        if (Button* button = tile->GetComponent<Button>()) button->setEnabled(false);
    }
    score += hintBonusLossCount * bonusPerLevel;
    UpdateScore();
    hintBonusLossCount = 1;
    // A sentence is said as it is written, with its spaces, so that it sounds as words.
    speak(engine(), completeWord);
    co_await Seconds{clipLength("LetterCorrect")};

    if (isGameOver) co_return;  // the clock ran out meanwhile: the word stays as it ended
    if (lettersGrid)
        for (auto& child : lettersGrid->gameObject().children())
            if (child.get() != letterDefault.get()) {
                child->SetActive(false);
                engine().Destroy(*child);
            }
    if (++wordsCount > wordsPerLevel) {
        wordsCount = 1;
        LevelUp(kLevelUpDelay);
    } else {
        UpdateLevel();
    }
}

// Costs 5 s; the text hint then shows the whole entry, and the picture hint the entry's picture when it
// has one, so that a hint is always seen.
void KwilGameController::ShowHint() {
    if (isGameOver) return;
    timeLeft -= kHintCost;
    if (textHintObject) {
        textHintObject->text = completeWord;
        textHintObject->gameObject().SetActive(true);
    }
    if (imageHintObject && imageHintObject->sprite) imageHintObject->gameObject().SetActive(true);
    setShown(objectOf(buttonHint.get()), false);
}

}  // namespace tiga
