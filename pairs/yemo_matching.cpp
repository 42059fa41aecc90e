// Picking two pair buttons: the pick, the cancel, the match and the miss.
#include "common/scene_steps.h"
#include "pairs/yemo_game_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"

namespace tiga {

namespace {

constexpr float kMissPenalty = 3;  // seconds off the clock for a wrong pair
constexpr float kLevelUpDelay = 0.5f;

void playState(GameObject& button, const std::string& state) {
    if (Animator* animator = button.GetComponent<Animator>()) animator->Play(state);
}

// The name of the picture a button keeps (shown or not), or nothing.
const std::string* pictureName(const GameObject& button) {
    const Image* image = button.GetComponent<Image>();
    return image && image->sprite ? &image->sprite->name : nullptr;
}

std::string childText(const GameObject& button, const char* child) {
    const GameObject* o = button.child(child);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

void lock(GameObject& button) {
    if (Button* b = button.GetComponent<Button>()) {
        b->onClick.RemoveAllListeners();
        b->onClick.calls.clear();
    }
}

}  // namespace

void YemoGameController::SelectObject(Ref<GameObject> selectedObject) {
    GameObject* selected = selectedObject.get();
    if (!selected) return;
    if (firstOfPair) {
        playState(*selected, "PairSelect");
        firstOfPair = false;
        firstObject = selected;
        playSound(soundSource.get(), soundSelect);
        return;
    }
    std::string spoken;
    if (selected == firstObject.get())
        playState(*selected, "PairIdle");
    else if (firstObject && matches(*firstObject, *selected, spoken))
        match(*selected, spoken);
    else
        miss(*selected);
    firstOfPair = true;
}

// A picture and the word it is named by, in either order; or, in a "TextText" level, the same key.
// `spoken` is what the match says: the picture's word, or the pair's first text.
bool YemoGameController::matches(GameObject& a, GameObject& b, std::string& spoken) const {
    if (pairsType == "ImageText") {
        const std::string* aPicture = pictureName(a);
        const std::string* bPicture = pictureName(b);
        if (aPicture && *aPicture == childText(b, "Text")) {
            spoken = *aPicture;
            return true;
        }
        if (bPicture && *bPicture == childText(a, "Text")) {
            spoken = *bPicture;
            return true;
        }
    }
    if (pairsType == "TextText" && childText(a, "Text2") == childText(b, "Text2")) {
        spoken = childText(a, "Text2");
        return true;
    }
    return false;
}

void YemoGameController::match(GameObject& selected, const std::string& spoken) {
    GameObject& first = *firstObject;
    speak(engine(), spoken);
    playState(first, "PairCorrect");
    playState(selected, "PairCorrect");
    score += bonusPerLevel;
    UpdateScore();
    lock(first);
    lock(selected);
    playSound(soundSource.get(), soundCorrect);
    if (--pairsLeft < 1) LevelUp(kLevelUpDelay);
}

void YemoGameController::miss(GameObject& selected) {
    timeLeft -= kMissPenalty;
    if (firstObject) playState(*firstObject, "PairWrong");
    playState(selected, "PairWrong");
    playSound(soundSource.get(), soundWrong);
}

}  // namespace tiga
