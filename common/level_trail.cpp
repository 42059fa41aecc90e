// The way back to a level's menu and on to its next level.
#include "common/level_trail.h"

#include "common/high_score.h"
#include "common/scene_loader.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

bool usable(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button && button->enabled() && button->interactable;
}

// The levels of the loaders among the list's children, in order; a child that loads nothing is passed over.
void readLevels(const GameObject& list, LevelTrail& trail) {
    // Both vectors grow together, so one index names a level and its state in each; nextLevel
    // relies on that.
    for (auto& child : list.children()) {
        const SceneLoader* loader = child->GetComponent<SceneLoader>();
        if (!loader || loader->levelName.empty()) continue;
        trail.levels.push_back(loader->levelName);
        trail.openWhenChosen.push_back(usable(*child));
    }
}

// One stored high score at or above the unlock score, at `from` or later, is enough. With 500 to
// reach and scores 900, 300, 500, starting at index 1 succeeds through the third.
bool reachedFrom(Engine& engine, const LevelTrail& trail, size_t from) {
    if (trail.unlockScore <= 0) return false;
    for (size_t j = from; j < trail.levels.size(); ++j)
        if (engine.prefs().GetFloat(highScoreKeyOf(trail.levels[j]), 0) >= static_cast<float>(trail.unlockScore))
            return true;
    return false;
}

}  // namespace

void noteUnlockScore(const std::string& menu, int score) {
    LevelTrails::ruleMenu = menu;
    LevelTrails::ruleScore = score;
}

// Must run while the menu is still the active scene: its name and its buttons' states are copied
// here for use during the level.
void recordLevelChoice(Engine& engine, const GameObject& button, const std::string& level) {
    LevelTrail trail;
    trail.menu = engine.activeSceneName();
    trail.level = level;
    const GameObject* list = button.parent();
    if (list && list->GetComponent<LevelList>()) {
        readLevels(*list, trail);
        // A rule noted by another menu is not applied; the score then keeps its default.
        if (LevelTrails::ruleMenu == trail.menu) trail.unlockScore = LevelTrails::ruleScore;
    }
    LevelTrails::trail = std::move(trail);
}

std::string menuOfLevel(const Engine& engine, const std::string& fallback) {
    const LevelTrail& trail = LevelTrails::trail;
    // The trail counts only while the level chosen from the menu is the one playing.
    bool cameFromMenu = !trail.menu.empty() && trail.level == engine.activeSceneName();
    return cameFromMenu ? trail.menu : fallback;
}

std::string nextLevel(Engine& engine) {
    const LevelTrail& trail = LevelTrails::trail;
    if (trail.menu.empty() || trail.level != engine.activeSceneName()) return {};
    size_t k = 0;
    while (k < trail.levels.size() && trail.levels[k] != trail.level) ++k;
    // Covers the last level and one not in the list: of three, k is 2 or 3, and neither has a
    // successor.
    if (k + 1 >= trail.levels.size()) return {};
    // The button's state dates from the choice, so stored scores are read again to count a level
    // just won.
    bool open = trail.openWhenChosen[k + 1] || reachedFrom(engine, trail, k);
    return open ? trail.levels[k + 1] : std::string{};
}

void NextLevelButton::refresh() {
    GameObject* button = nextButton.get();
    if (!button) return;
    bool open = !nextLevel(engine()).empty();
    // Stopping when nothing changed keeps repeated calls from taking the selection back to this
    // button.
    if (open == button->activeSelf()) return;
    button->SetActive(open);
    if (open) select(engine().eventSystem(), button);
}

}  // namespace tiga
