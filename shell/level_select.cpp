// Unlocking a menu's level buttons from the stored high scores.
#include "shell/level_select.h"

#include "platform/engine.h"

namespace tiga {

void LevelSelect::Start() {
    findButtons();
    int passed = highestPassed();
    // Every button up to the one after that level, whether or not the levels between reached it.
    for (int i = 0; i < passed && i < static_cast<int>(buttons.size()); ++i)
        if (Button* button = buttons[i].get()) button->interactable = true;
}

void LevelSelect::findButtons() {
    buttons.clear();
    for (int n = 2; n <= levels_ + 1; ++n) {
        GameObject* object = engine().Find("Button" + std::to_string(n));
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
