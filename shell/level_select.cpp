// Unlocking a menu's level buttons from the stored high scores.
#include "shell/level_select.h"

#include "common/level_trail.h"
#include "platform/engine.h"

namespace tiga {

namespace {

// The first object named `name` below `at`, in hierarchy order, hidden ones included.
GameObject* findNamedIncludingHidden(const GameObject& at, const std::string& name) {
    for (auto& child : at.children()) {
        if (child->name == name) return child.get();
        if (GameObject* deeper = findNamedIncludingHidden(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void LevelSelect::Start() {
    // A level's "Next" follows the same rule when the level was opened from here.
    noteUnlockScore(engine().activeSceneName(), score);
    findButtons();
    int passed = highestPassed();
    // Every button up to the one after that level, whether or not the levels between reached it.
    for (int i = 0; i < passed && i < static_cast<int>(buttons.size()); ++i)
        if (Button* button = buttons[i].get()) button->interactable = true;
}

// A shown button first, else a hidden one: a button on a page that the menu starts hidden is unlocked all
// the same, and usable once the page shows.
GameObject* LevelSelect::findButton(const std::string& name) {
    Engine& e = engine();
    if (GameObject* shown = e.Find(name)) return shown;
    if (GameObject* hidden = findNamedIncludingHidden(e.sceneRoot(), name)) return hidden;
    return findNamedIncludingHidden(e.keptRoot(), name);
}

void LevelSelect::findButtons() {
    buttons.clear();
    for (int n = 2; n <= levels_ + 1; ++n) {
        GameObject* object = findButton("Button" + std::to_string(n));
        buttons.emplace_back(object ? object->GetComponent<Button>() : nullptr);
    }
}

int LevelSelect::highestPassed() const {
    Preferences& prefs = engine().prefs();
    for (int k = levels_; k >= 1; --k)
        if (prefs.GetFloat(levelKey(k), 0) >= static_cast<float>(score)) return k;
    return 0;
}

}  // namespace tiga
