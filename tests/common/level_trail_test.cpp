// Where a level came from: the way back to its menu, and the menu's next level when the menu opens it.
#include "common/level_trail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scene_helpers.h"
#include "common/scene_loader.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

struct Menu {
    Engine engine{{TIGA_TEST_FIXTURES "/shell", ""}};
    GameObject* levels = nullptr;

    explicit Menu(bool listed = true) {
        registerSceneHelperTypes();
        LevelTrails::trail = {};
        GameObject& root = engine.newScene("MyMenu");
        levels = &root.AddChild("Levels");
        if (listed) levels->AddComponent(*TypeRegistry::global().find("LevelList"));
    }
    // A level button of the menu; its loader loads `level`.
    GameObject& level(const std::string& level, bool usable) {
        GameObject& o = levels->AddChild("Button");
        o.AddComponent<Button>().interactable = usable;
        auto& loader = dynamic_cast<SceneLoader&>(o.AddComponent(*TypeRegistry::global().find("KwilLoadLevel")));
        loader.levelName = level;
        return o;
    }
    // The player chooses `button`'s level, which then runs.
    void choose(GameObject& button) {
        recordLevelChoice(engine, button, button.GetComponent<SceneLoader>()->levelName);
        engine.newScene(button.GetComponent<SceneLoader>()->levelName);
    }
};

// Three levels, the first open, under the menu's threshold of 1000, as a level-select script has it.
TEST(LevelTrail, TheNextLevelOpensByTheMenusRuleOnce) {
    struct Case {
        const char* name;
        int chosen;  // 0 … 2
        std::vector<std::pair<const char*, float>> stored;
        const char* next;
    } cases[] = {
        {"nothing stored: the next is locked", 0, {}, ""},
        {"the level reached the threshold", 0, {{"A1HighScore", 1000}}, "A2"},
        {"just under it", 0, {{"A1HighScore", 999.5f}}, ""},
        {"a later level reached it", 0, {{"A3HighScore", 1500}}, "A2"},
        {"an earlier one does not count", 1, {{"A1HighScore", 5000}}, ""},
        {"the last level has no next", 2, {{"A3HighScore", 5000}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        noteUnlockScore("MyMenu", 1000);
        std::vector<GameObject*> buttons = {&m.level("A1", true), &m.level("A2", false), &m.level("A3", false)};
        m.choose(*buttons[c.chosen]);
        for (auto& [key, score] : c.stored) m.engine.prefs().SetFloat(key, score);
        EXPECT_EQ(nextLevel(m.engine), c.next);
        EXPECT_EQ(menuOfLevel(m.engine, "Fallback"), "MyMenu");
    }
}

// An author's menu with no level-select script: the buttons the menu left usable are open, and no score
// opens one it left locked.
TEST(LevelTrail, WithoutARuleTheMenusOwnButtonsDecide) {
    Menu m;
    noteUnlockScore("SomeOtherMenu", 1000);
    GameObject& first = m.level("B1", true);
    m.level("B2", true);
    m.level("B3", false);
    m.choose(first);
    EXPECT_EQ(nextLevel(m.engine), "B2");
    m.engine.newScene("B2");
    LevelTrails::trail.level = "B2";  // as "Next" leaves it
    m.engine.prefs().SetFloat("B2HighScore", 99999);
    EXPECT_EQ(nextLevel(m.engine), "");
    EXPECT_EQ(menuOfLevel(m.engine, "Fallback"), "MyMenu");
}

TEST(LevelTrail, ALevelStartedOnItsOwnOrFromOutsideAListGoesToTheFallbackOrItsOrigin) {
    {
        Menu m;
        GameObject& button = m.level("C1", true);
        m.level("C2", true);
        m.choose(button);
        m.engine.newScene("Elsewhere");  // another level, not opened from the menu
        EXPECT_EQ(menuOfLevel(m.engine, "Fallback"), "Fallback");
        EXPECT_EQ(nextLevel(m.engine), "");
    }
    {
        Menu m(false);  // the start menu's game buttons: no list of levels
        GameObject& button = m.level("Challenge", true);
        m.level("Other", true);
        m.choose(button);
        EXPECT_EQ(menuOfLevel(m.engine, "Fallback"), "MyMenu");
        EXPECT_EQ(nextLevel(m.engine), "");
    }
}

}  // namespace
}  // namespace tiga
