// A level of the word game: the next entry of the level's size laid out as scrambled tiles, the wait for
// the tiles to appear, and the level-up to the next size or the victory when a size has no entry.
#include <algorithm>

#include "common/scene_steps.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"
#include "words/word_text.h"

namespace tiga {

namespace {

constexpr float kDefaultWait = 0.5f;  // when the tile template has no animation player
constexpr float kSentenceCellWidthPerUnit = 50;
constexpr float kSentenceCellHeight = 100;
constexpr float kLevelUpDelay = 0.2f;
constexpr float kVictoryDelay = 1;

void setTileText(GameObject& tile, const std::string& text) { showText(tile.child("Text"), text); }

void setButtonOn(GameObject& tile, bool on) {
    if (Button* button = tile.GetComponent<Button>()) button->setEnabled(on);
}

}  // namespace

void KwilGameController::showLevel() {
    if (levelText) levelText->text = levelNamePrefix + " " + std::to_string(currentLevel);
}

Routine KwilGameController::UpdateLevel() {
    setShown(objectOf(imageHintObject.get()), false);
    if (imageHintObject) imageHintObject->sprite = nullptr;  // nothing of the last entry for the hint button
    setShown(objectOf(textHintObject.get()), false);
    setShown(objectOf(buttonHint.get()), true);
    showLevel();
    completeWord.clear();
    currentWord.clear();
    WordWithHints* entry = chooseEntry();
    bool chosen = entry != nullptr;
    if (chosen) {
        placeHintArea(entry->imageHint != nullptr);
        layOutTiles(*entry);
        showHints(*entry);
        entry->word.clear();
        scramble();
        timeRunning = true;
    }
    co_await Seconds{clipLength("LetterSpawn")};

    if (isGameOver) co_return;
    if (lettersGrid)
        for (auto& child : lettersGrid->gameObject().children()) setButtonOn(*child, true);
    if (chosen) co_return;
    if (wordsCount != 1) {
        wordsCount = 1;
        LevelUp(kLevelUpDelay);
    } else {
        timeRunning = false;
        Victory(kVictoryDelay);
    }
}

WordWithHints* KwilGameController::chooseEntry() {
    if (!wordsWithHints || !lettersGrid || !letterDefault) return nullptr;
    for (WordWithHints& candidate : *wordsWithHints) {
        Entry entry = entryOf(candidate.word);
        if (entry.size() == 0 || entry.size() != static_cast<size_t>(lettersCount)) continue;
        completeWord = entry.written;
        currentWord = entry.solution;
        wordsInSentence = entry.sentence ? static_cast<int>(entry.tiles.size()) : 1;
        return &candidate;
    }
    return nullptr;
}

// A copy of the template per tile, last in the grid, where the template is and as big; a sentence's cells
// share out 50 units of width per letter of its words.
void KwilGameController::layOutTiles(const WordWithHints& chosen) {
    Entry entry = entryOf(chosen.word);
    GameObject& grid = lettersGrid->gameObject();
    GameObject& original = *letterDefault;
    for (const std::string& text : entry.tiles) {
        GameObject& tile = engine().Instantiate(original, grid);
        tile.rect.localScale = original.rect.localScale;
        tile.SetWorldPosition(original.worldPosition());
        setTileText(tile, text);
        tile.SetActive(true);
        if (Button* button = tile.GetComponent<Button>()) {
            Ref<KwilGameController> self(this);
            Ref<GameObject> pressed(&tile);
            button->onClick.AddListener([self, pressed] {
                if (self && pressed) self->SelectLetter(pressed);
            });
        }
    }
    if (!entry.sentence) return;
    int width = static_cast<int>(textUnits(currentWord)) * static_cast<int>(kSentenceCellWidthPerUnit) / wordsInSentence;
    lettersGrid->cellSize = {static_cast<float>(width), kSentenceCellHeight};
}

// A hint is shown at once when the level shows hints at start; otherwise the hint button offers it.
void KwilGameController::showHints(const WordWithHints& entry) {
    auto offer = [this](GameObject* widget, bool has) {
        if (!widget) return;
        if (!has) return widget->SetActive(false);
        if (showHintAtStart)
            widget->SetActive(true);
        else
            setShown(objectOf(buttonHint.get()), true);
    };
    offer(objectOf(textHintObject.get()), entry.textHint.has_value());
    if (textHintObject && entry.textHint) textHintObject->text = *entry.textHint;
    offer(objectOf(imageHintObject.get()), entry.imageHint != nullptr);
    if (imageHintObject) imageHintObject->sprite = entry.imageHint;
}

// Each child in turn goes to the front or to the back, by a coin. A word whose tiles are not all alike is
// never left in its solved order: its shown tiles turn round by one until it reads otherwise.
void KwilGameController::scramble() {
    GameObject& grid = lettersGrid->gameObject();
    Random& random = engine().random();
    for (size_t k = 0; k < grid.childCount(); ++k) {
        GameObject* child = grid.childAt(k);
        if (random.value() > 0.5f)
            child->SetAsFirstSibling();
        else
            child->SetAsLastSibling();
    }
    std::vector<GameObject*> tiles = shownTiles();
    for (size_t turn = 1; turn < tiles.size() && shownOrder() == currentWord; ++turn) shownTiles().front()->SetAsLastSibling();
}

float KwilGameController::clipLength(const std::string& clip) const {
    const Animation* player = letterDefault ? letterDefault->GetComponent<Animation>() : nullptr;
    if (!player) return kDefaultWait;
    AnimationClipRef found = player->GetClip(clip);
    return found ? found->length : kDefaultWait;
}

std::vector<GameObject*> KwilGameController::shownTiles() const {
    std::vector<GameObject*> out;
    if (!lettersGrid) return out;
    for (auto& child : lettersGrid->gameObject().children())
        if (child->activeSelf()) out.push_back(child.get());
    return out;
}

// The shown tiles' texts in grid order; an empty tile reads as a space.
std::string KwilGameController::shownOrder() const {
    std::string order;
    for (GameObject* tile : shownTiles()) {
        const GameObject* text = tile->child("Text");
        const Text* widget = text ? text->GetComponent<Text>() : nullptr;
        order += widget && !widget->text.empty() ? widget->text : " ";
    }
    return order;
}

Routine KwilGameController::LevelUp(float delay) {
    timeRunning = false;
    if (timeBonusText) {
        timeBonusText->gameObject().SetActive(true);
        timeBonusText->text = "+" + numberText(timeBonusPerLevel);
        if (Animation* clip = timeBonusText->gameObject().GetComponent<Animation>()) playDefaultClip(*clip, 1);
    }
    timeLeft += timeBonusPerLevel;
    co_await Seconds{delay};
    if (isGameOver) co_return;
    ++currentLevel;
    if (levelText)
        if (Animation* clip = levelText->gameObject().GetComponent<Animation>()) playDefaultClip(*clip, 1);
    lettersCount += lettersIncrease;
    UpdateLevel();
    playSound(soundSource.get(), soundLevelUp);
}

}  // namespace tiga
