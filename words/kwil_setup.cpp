// The word game's set-up: the start screen when the scene is made, the lists handed over by the list
// scripts, the objects found when it starts, the first word size and the shuffle.
#include <algorithm>

#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"
#include "words/word_text.h"
#include "words/words_problems.h"

namespace tiga {

namespace {

template <class W>
W* widgetAt(Engine& engine, const char* path) {
    GameObject* found = engine.Find(path);
    return found ? found->GetComponent<W>() : nullptr;
}

}  // namespace

void KwilWords::Awake() {
    gameController = gameObject().GetComponent<KwilGameController>();
    if (!gameController) return logSceneProblems(engine(), wordsListProblems(*this));
    if (words.empty()) return;
    auto list = std::make_shared<std::vector<WordWithHints>>();
    for (const std::string& text : words) list->push_back({text, std::nullopt, nullptr});
    gameController->wordsWithHints = list;
}

void KwilWordsWithHints::Awake() {
    auto* controller = gameObject().GetComponent<KwilGameController>();
    if (!controller) return logSceneProblems(engine(), wordsListProblems(*this));
    controller->wordsWithHints = wordsWithHints;
    controller->showHintAtStart = showHintAtStart;
    controller->hintBonusLoss = hintBonusLoss;
}

// The first word is laid out behind the start screen and waits, at time scale 0, for its button.
void KwilGameController::Awake() {
    if (!startCanvas) return;
    startCanvas->SetActive(true);
    Pause(false);
}

// The pause key ends the start screen's pause as well as its button does: the screen goes with it.
void KwilGameController::unpaused() { setShown(startCanvas.get(), false); }

void KwilGameController::Start() {
    startFlow(interstitialUnitId);
    findObjects();
    logSceneProblems(engine(), wordsControllerFindings(*this).problems);
    if (!lettersGrid || !letterDefault) return;
    for (auto& child : lettersGrid->gameObject().children()) child->SetActive(false);
    // Without a list nothing is laid out and the clock never runs; the pause screen still leads out.
    if (!wordsWithHints || wordsWithHints->empty()) return;
    setWordSize();
    if (randomizeList) ShuffleWords(*wordsWithHints);
    UpdateLevel();
}

void KwilGameController::findObjects() {
    Engine& e = engine();
    levelText = widgetAt<Text>(e, "LevelText");
    if (GameObject* grid = e.Find("LettersGrid")) {
        lettersGrid = grid->GetComponent<GridLayout>();
        letterDefault = grid->child("Letter");
    }
    if (timerIcon) {
        timeBonusText = widgetAt<Text>(e, "TimeBonusText");
        setShown(objectOf(timeBonusText.get()), false);
    }
    takeCursor(false);
    textHintObject = widgetAt<Text>(e, "TextHint");
    imageHintObject = widgetAt<Image>(e, "ImageHint");
    setShown(objectOf(textHintObject.get()), false);
    setShown(objectOf(imageHintObject.get()), false);
    findHintArea();
    if (GameObject* hint = e.Find("ButtonHint")) {
        buttonHint = hint->GetComponent<Button>();
        buttonHintText = widgetAt<Text>(e, "ButtonHint/Text");
        if (buttonHintText) buttonHintText->text = "Hint (-5s)";
        if (buttonHint && (textHintObject || imageHintObject)) {
            Ref<KwilGameController> self(this);
            buttonHint->onClick.AddListener([self] {
                if (self) self->ShowHint();
            });
        }
    }
}

// The smallest size among the entries that have a text; it stays as it was when none has.
void KwilGameController::setWordSize() {
    for (const WordWithHints& entry : *wordsWithHints)
        if (size_t size = entryOf(entry.word).size(); size > 0)
            lettersCount = std::min(lettersCount, static_cast<int>(std::min<size_t>(size, 10000)));
}

std::vector<WordWithHints>& KwilGameController::ShuffleWords(std::vector<WordWithHints>& list) {
    return shuffle(list, engine().random());
}

}  // namespace tiga
