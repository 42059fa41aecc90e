// A level's board: copies of the template button in two groups, their order mixed within each group,
// and the level-up to a bigger board or to victory.
#include <algorithm>

#include "common/scene_steps.h"
#include "pairs/yemo_game_controller.h"
#include "platform/engine.h"

namespace tiga {

namespace {

// The marker a picture button carries, and a word button of an "ImageText" level.
constexpr const char* kPictureMarker = "Text1";
constexpr const char* kWordMarker = "Text2";

void setWidget(Component* widget, bool on) {
    if (widget) widget->setEnabled(on);
}

}  // namespace

void YemoGameController::UpdateLevel() {
    const std::vector<SpriteRef>& list = *pairs;
    buildBoard(list.size(), true, [&list](size_t i, bool first) {
        if (first) return Part{&list[i], "", kPictureMarker};
        return Part{nullptr, list[i] ? list[i]->name : "", kWordMarker};
    });
}

void YemoGameController::UpdateLevelTextText() {
    const std::vector<PairTextText>& list = *pairsTextText;
    buildBoard(list.size(), false, [&list](size_t i, bool first) {
        return Part{nullptr, first ? list[i].firstText : list[i].secondText, list[i].firstText};
    });
}

void YemoGameController::showLevel() {
    if (levelText) levelText->text = levelNamePrefix + " " + std::to_string(currentLevel);
}

// The next `pairsCount` pairs from `currentPair` on, first part then second part of each, as far as the
// list goes.
void YemoGameController::buildBoard(size_t listLength, bool selectEach, const PartOf& partOf) {
    showLevel();
    if (!defaultButton || listLength == 0) return;
    defaultButton->SetActive(false);
    // A board needs a pair at least: with none it could never be finished.
    int boardSize = std::max(1, pairsCount);
    pairsArray.assign(static_cast<size_t>(boardSize) * 2, nullptr);
    int end = currentPair + boardSize;
    size_t slot = 0;
    while (static_cast<size_t>(currentPair) < listLength) {
        bool first = firstOfPair;
        GameObject& copy = copyButton(partOf(static_cast<size_t>(currentPair), first), first);
        firstOfPair = !first;
        if (!first) {
            ++currentPair;
            ++pairsLeft;
        }
        copy.SetActive(true);
        if (selectEach) select(eventSystem.get(), &copy);
        pairsArray[slot] = &copy;
        if (currentPair >= end) break;
        ++slot;
    }
    firstOfPair = true;
    mixBoardOrder();
}

GameObject& YemoGameController::copyButton(const Part& part, bool first) {
    GameObject& original = *defaultButton;
    GameObject* group = first ? firstGroup.get() : secondGroup.get();
    GameObject& copy = engine().Instantiate(original, group ? *group : *original.parent());
    if (group) {
        copy.rect.localScale = original.rect.localScale;
        copy.SetWorldPosition(original.worldPosition());
    }
    if (Button* button = copy.GetComponent<Button>()) {
        Ref<YemoGameController> self(this);
        Ref<GameObject> pressed(&copy);
        button->onClick.AddListener([self, pressed] {
            if (self && pressed) self->SelectObject(pressed);
        });
    }
    Image* image = copy.GetComponent<Image>();
    GameObject* text = copy.child("Text");
    setWidget(image, part.picture != nullptr);
    setWidget(text ? text->GetComponent<Text>() : nullptr, part.picture == nullptr);
    if (image && part.picture) image->sprite = *part.picture;
    if (part.picture == nullptr) showText(text, part.text);
    showText(copy.child("Text2"), part.key);
    return copy;
}

// Each button moves only among its own siblings, so first parts stay in the first group.
void YemoGameController::mixBoardOrder() {
    Random& random = engine().random();
    for (int n = static_cast<int>(pairsArray.size()) - 1; n >= 1; --n) {
        if (GameObject* b = pairsArray[static_cast<size_t>(random.Range(0, n))].get()) b->SetAsFirstSibling();
        if (GameObject* b = pairsArray[static_cast<size_t>(random.Range(0, n))].get()) b->SetAsLastSibling();
    }
}

// The pairs of the list being played that no board has shown yet.
size_t YemoGameController::pairsInPlay() const {
    if (pairsType == "ImageText") return pairs ? pairs->size() : 0;
    if (pairsType == "TextText") return pairsTextText ? pairsTextText->size() : 0;
    return 0;
}

Routine YemoGameController::LevelUp(float delay) {
    co_await Seconds{delay};
    if (isGameOver) co_return;  // the clock ran out meanwhile: the board stays as it ended
    for (Ref<GameObject>& button : pairsArray) setShown(button.get(), false);
    pairsArray.clear();
    if (static_cast<size_t>(currentPair) >= pairsInPlay()) {
        Victory(1);
        co_return;
    }
    ++currentLevel;
    pairsCount = std::max(0, std::min(pairsCount + pairsIncrease, pairsMaximum));
    playSound(soundSource.get(), soundLevelUp);
    if (pairsType == "ImageText")
        UpdateLevel();
    else
        UpdateLevelTextText();
}

}  // namespace tiga
