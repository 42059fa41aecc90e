// The pairs game's set-up when its scene starts, the lists handed over by the list scripts, the shuffles.
#include "common/scene_steps.h"
#include "pairs/pairs_problems.h"
#include "pairs/yemo_game_controller.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace tiga {

// Sets up a pairs scene. Each list component's Awake hands its list to the controller on the same
// object, or logs its problems when there is none. The controller's Start then takes the game type
// from the list that has entries, shuffles that list if asked and builds the first board, so the
// lists must be handed over before Start runs.
void YemoPairsImageText::Awake() {
    if (auto* controller = gameObject().GetComponent<YemoGameController>())
        controller->pairs = pairs;
    else
        logSceneProblems(engine(), listProblems(*this));
}

void YemoPairsTextText::Awake() {
    if (auto* controller = gameObject().GetComponent<YemoGameController>())
        controller->pairsTextText = pairsTextText;
    else
        logSceneProblems(engine(), listProblems(*this));
}

void YemoGameController::Start() {
    startFlow(interstitialUnitId);
    if (GameObject* text = engine().Find("LevelText")) levelText = text->GetComponent<Text>();
    takeCursor(true);
    logSceneProblems(engine(), controllerProblems(*this));

    // Pictures win when both lists have entries. With neither, pairsType stays empty and no board
    // is built.
    if (pairs && !pairs->empty()) {
        pairsType = "ImageText";
        if (randomizePairs) ShuffleSpritePairs(*pairs);
        UpdateLevel();
    } else if (pairsTextText && !pairsTextText->empty()) {
        pairsType = "TextText";
        if (randomizePairs) ShuffleTextTextPairs(*pairsTextText);
        UpdateLevelTextText();
    }
}

std::vector<SpriteRef>& YemoGameController::ShuffleSpritePairs(std::vector<SpriteRef>& list) {
    return shuffle(list, engine().random());
}

std::vector<PairTextText>& YemoGameController::ShuffleTextTextPairs(std::vector<PairTextText>& list) {
    return shuffle(list, engine().random());
}

}  // namespace tiga
