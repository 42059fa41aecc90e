// Where the level playing was opened from, so that its "Menu" goes back there and its "Next" opens the
// menu's next level. A level button's loader writes it when it opens a level from a menu's list of
// levels (the container marked `LevelList`); it lasts for the whole process, across scene loads.
#pragma once

#include <string>
#include <vector>

#include "platform/object_ref_type.h"
#include "platform/type_info.h"

namespace tiga {

class Engine;
class GameObject;

struct LevelTrail {
    std::string menu;                  // the scene the level was opened from; empty: none yet
    std::vector<std::string> levels;   // that menu's levels, in the order of its buttons
    std::vector<bool> openWhenChosen;  // whether each level's button was usable then
    int unlockScore = 0;               // the menu's unlock threshold; 0: the menu has no unlock rule
    std::string level;                 // the level opened from it (or, after "Next", the one after it)
};

// What the whole process keeps: the trail and the unlock threshold the menu on screen announced.
struct LevelTrails {
    static inline LevelTrail trail;
    static inline std::string ruleMenu;
    static inline int ruleScore = 0;
};

// A menu's level-select script tells its threshold when the menu starts.
void noteUnlockScore(const std::string& menu, int score);

// A loader on `button` opens `level` from the running scene: the trail now leads from there. The
// menu's levels are those of the loaders on the button and its siblings when their parent is a
// `LevelList`; otherwise the trail knows only the way back.
void recordLevelChoice(Engine& engine, const GameObject& button, const std::string& level);

// The menu the running level was opened from; `fallback` when it was started on its own.
std::string menuOfLevel(const Engine& engine, const std::string& fallback);

// The level after the running one in the menu it came from, when the menu opens it: its button was
// usable when the level was chosen, or some level from the running one on has a stored high score of
// at least the menu's threshold. Empty when the level was started on its own, is the menu's last, or
// the next one is still locked.
std::string nextLevel(Engine& engine);

// Marks the object whose children are a menu's level buttons, in order.
class LevelList : public Component {
    TIGA_COMPONENT(LevelList)
};

// On an end screen: shows `nextButton` only while there is a next level to open (the victory stores its
// score as its screen appears, so this looks again after the routines of each frame), and selects it when
// it appears, so that the keys' Submit opens the next level too.
class NextLevelButton : public Component {
    TIGA_COMPONENT(NextLevelButton)
public:
    Ref<GameObject> nextButton;

    void OnEnable() override { refresh(); }
    void LateUpdate() override { refresh(); }
    static void describe(TypeBuilder<NextLevelButton>& t) { t.field("nextButton", &NextLevelButton::nextButton); }

private:
    void refresh();
};

}  // namespace tiga
