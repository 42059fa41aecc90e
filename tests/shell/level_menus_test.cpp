// The level menus: which buttons the stored high scores unlock, the menu's high-score display, and the
// badge on a level button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/scene_loader.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "shell/high_score_display.h"
#include "shell/level_badge.h"
#include "shell/level_select.h"
#include "shell/shell_types.h"

namespace tiga {
namespace {

// Each test builds an empty menu scene in a headless engine, stores high scores, adds buttons and
// the component under test, then plays a frame and reads back what changed. Scores and objects go
// in before that first frame, because the components do their work while frames play. The level
// scripts are judged by which buttons become usable, the display by its text, and the badge by its
// padlock and best-score text, at the end together with a level script.
constexpr float kFrame = 1.0f / 60;

// One per test or table row: an empty menu scene.
struct Menu {
    Engine engine{{TIGA_TEST_FIXTURES "/shell", ""}};
    Menu() {
        registerShellTypes();
        engine.newScene("CS_Levels");
    }
    GameObject& root() { return engine.sceneRoot(); }
    void store(const std::string& key, float value) { engine.prefs().SetFloat(key, value); }
    void play(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // "Button2" to "ButtonN", locked, except those named in `missing`, which the menu lacks.
    void buttons(int last, const std::set<int>& missing = {}) {
        // Numbering starts at 2 because no stored score is needed for a first level, and the tests
        // expect nothing of a "Button1".
        for (int n = 2; n <= last; ++n)
            if (!missing.count(n)) root().AddChild("Button" + std::to_string(n)).AddComponent<Button>().interactable = false;
    }
    // Warnings count as well as errors: anything logged above Info makes this true.
    bool problems() {
        for (auto& e : engine.log().entries())
            if (e.level != LogLevel::Info) return true;
        return false;
    }
    // A button that is not found reads as not usable, so callers must skip the ones they left out
    // on purpose.
    bool usable(int n) {
        GameObject* o = engine.Find("Button" + std::to_string(n));
        return o && o->GetComponent<Button>()->interactable;
    }
};

TEST(LevelMenu, UnlocksUpToTheLevelAfterTheHighestThatReachedTheThreshold) {
    // A score of 1000 on level 5 opens buttons 2 to 6, though levels 2 to 4 have no score, while
    // 999.5 opens none. LevelScriptMatch needs 2000. In the Match and Scrambled menus the first
    // level's key has no number, so "CS_GameWordHighScore" opens Button2 and
    // "CS_GameWord1HighScore" opens nothing. Each menu ignores the keys of the others.
    struct Case {
        const char* menu;
        std::vector<std::pair<const char*, float>> stored;
        int lastUnlocked;  // the highest button made usable; 1: none
        std::set<int> missing = {};
    } cases[] = {
        {"LevelScript", {}, 1},
        {"LevelScript", {{"CS_Game5HighScore", 1000}}, 6},
        {"LevelScript", {{"CS_Game5HighScore", 999.5f}}, 1},
        {"LevelScript", {{"CS_Game3HighScore", 1500}}, 4},
        {"LevelScript", {{"CS_Game2HighScore", 1200}, {"CS_Game5HighScore", 400}}, 3},
        {"LevelScript", {{"CS_Game29HighScore", 1000}}, 30},
        {"LevelScript", {{"CS_Game5HighScore", 1000}}, 6, {4}},
        {"LevelScript", {{"CS_GameH3HighScore", 1000}, {"CS_GameN3HighScore", 1000}}, 1},
        {"LevelScriptH", {{"CS_GameH3HighScore", 1000}}, 4},
        {"LevelScriptN", {{"CS_GameN3HighScore", 1000}}, 4},
        {"LevelScriptN", {{"CS_Game3HighScore", 1000}}, 1},
        {"LevelScriptMatch", {{"CS_GameTextTextHighScore", 1500}}, 1},
        {"LevelScriptMatch", {{"CS_GameTextTextHighScore", 2000}}, 2},
        {"LevelScriptMatch", {{"CS_GameTextText2HighScore", 2000}}, 3},
        {"LevelScriptMatch", {{"CS_GameTextText9HighScore", 2500}}, 10},
        {"LevelScriptScrambled", {{"CS_GameWord9HighScore", 1000}}, 10},
        {"LevelScriptScrambled", {{"CS_GameWordHighScore", 1000}}, 2},
        {"LevelScriptScrambled", {{"CS_GameWord1HighScore", 1000}}, 1},
    };
    for (const Case& c : cases) {
        std::string trace = c.menu;
        for (auto& [key, value] : c.stored) trace += std::string(" ") + key + "=" + std::to_string(value);
        SCOPED_TRACE(trace);
        Menu menu;
        for (auto& [key, value] : c.stored) menu.store(key, value);
        // One button more than the highest case unlocks: level 29 opens Button30, and Button31
        // shows that the unlocking stops there.
        menu.buttons(31, c.missing);
        // The script's type comes from the table as a name, so it is looked up in the registry
        // that Menu's constructor filled.
        menu.root().AddChild("Levels").AddComponent(*TypeRegistry::global().find(c.menu));
        menu.play();
        // A gap in the buttons must not be logged as a problem either.
        EXPECT_FALSE(menu.problems());
        for (int n = 2; n <= 31; ++n) {
            if (c.missing.count(n)) continue;
            EXPECT_EQ(menu.usable(n), n <= c.lastUnlocked) << "Button" << n;
        }
    }
}

TEST(LevelMenu, NeverLocksAButton) {
    Menu menu;
    menu.store("CS_Game2HighScore", 1000);
    menu.buttons(30);
    // Button9 is opened by hand, well beyond Button3, the last one the stored score earns.
    menu.engine.Find("Button9")->GetComponent<Button>()->interactable = true;
    menu.root().AddChild("Levels").AddComponent<LevelScript>();
    menu.play();
    EXPECT_TRUE(menu.usable(3));
    EXPECT_FALSE(menu.usable(4));
    EXPECT_TRUE(menu.usable(9));
}

// A menu that opens on another screen, its levels' page and some buttons hidden until a press shows them.
TEST(LevelMenu, UnlocksButtonsThatAreHiddenWhenTheMenuStarts) {
    Menu menu;
    menu.store("CS_GameWord4HighScore", 1000);
    GameObject& page = menu.root().AddChild("Page");
    for (int n = 2; n <= 10; ++n) page.AddChild("Button" + std::to_string(n)).AddComponent<Button>().interactable = false;
    // Buttons 3 and 5 are hidden themselves, the rest only through their page, so both ways of
    // being hidden are covered.
    page.child("Button3")->SetActive(false);
    page.child("Button5")->SetActive(false);
    page.SetActive(false);
    menu.root().AddChild("Levels").AddComponent<LevelScriptScrambled>();
    menu.play();
    // Everything is shown again before usable() looks the buttons up by name; no frame is played
    // in between, so the unlocking must already have happened.
    page.SetActive(true);
    page.child("Button3")->SetActive(true);
    page.child("Button5")->SetActive(true);
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(menu.usable(n), n <= 5) << "Button" << n;
}

TEST(HighScoreDisplay, ShowsTheStoredScoreAsAPlainNumber) {
    struct Case {
        float stored;  // < 0: nothing stored
        const char* shows;
    } cases[] = {{-1, "0"}, {1250, "1250"}, {87.5f, "87.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        Menu menu;
        if (c.stored >= 0) menu.store("CS_GameVerticalHighScore", c.stored);
        menu.store("CS_GameHighScore", 5);  // another game's score is not shown
        Text& text = menu.root().AddChild("HighScore").AddComponent<Text>();
        // No case expects "-", so even the "0" for a missing score has to be written by the
        // display.
        text.text = "-";
        menu.root().AddChild("Display").AddComponent<HighScore>();
        menu.play();
        EXPECT_EQ(text.text, c.shows);
    }
}

// A level button with its loader, padlock and best-score text.
struct Badged {
    Button* button = nullptr;
    GameObject* lock = nullptr;
    Text* best = nullptr;
};

// The object stays inactive while it is put together, so the badge first becomes active with its
// padlock and text already set. `level` decides whose score is shown: "CS_Game3" goes with the
// stored "CS_Game3HighScore".
Badged badgedButton(Menu& menu, const std::string& name, const std::string& level, bool usable) {
    GameObject& o = menu.root().AddChild(name);
    o.SetActive(false);
    Badged b;
    b.button = &o.AddComponent<Button>();
    b.button->interactable = usable;
    o.AddComponent<YemoLoadLevel>().levelName = level;
    b.lock = &o.AddChild("Lock");
    b.best = &o.AddChild("Best").AddComponent<Text>();
    auto& badge = o.AddComponent<LevelBadge>();
    badge.lock = b.lock;
    badge.best = b.best;
    o.SetActive(true);
    return b;
}

TEST(LevelBadge, ShowsThePadlockOrTheBestScoreOfItsLevel) {
    struct Case {
        const char* name;
        bool usable;
        float stored;  // < 0: nothing stored
        const char* text;
    } cases[] = {
        {"locked", false, 1500, nullptr},
        {"usable with a score", true, 1500, "Best 1500"},
        {"usable with a part score", true, 87.5f, "Best 87.5"},
        {"usable, never played", true, -1, "New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        if (c.stored >= 0) menu.store("CS_Game3HighScore", c.stored);
        menu.store("CS_Game2HighScore", 400);  // another level's
        Badged b = badgedButton(menu, "Button3", "CS_Game3", c.usable);
        menu.play();
        // Exactly one of the two is shown: the padlock on a locked button, the score on a usable
        // one.
        EXPECT_EQ(b.lock->activeSelf(), !c.usable);
        EXPECT_EQ(b.best->gameObject().activeSelf(), c.usable);
        // The locked case has no expected text, as its score is hidden.
        if (c.text) {
            EXPECT_EQ(b.best->text, c.text);
        }
    }
}

TEST(LevelBadge, FollowsAButtonTheMenuUnlocks) {
    Menu menu;
    // Level 1's 1000 opens Button2. Level 2's 640 is what that button's badge shows, and it is too
    // low to open Button3.
    menu.store("CS_Game1HighScore", 1000);
    menu.store("CS_Game2HighScore", 640);
    Badged unlocked = badgedButton(menu, "Button2", "CS_Game2", false);
    Badged locked = badgedButton(menu, "Button3", "CS_Game3", false);
    menu.root().AddChild("Levels").AddComponent<LevelScript>();
    // Unlocking and the badge's answer to it must both fit in this one frame.
    menu.play();
    EXPECT_FALSE(unlocked.lock->activeSelf());
    EXPECT_TRUE(unlocked.best->gameObject().activeSelf());
    EXPECT_EQ(unlocked.best->text, "Best 640");
    EXPECT_TRUE(locked.lock->activeSelf());
    EXPECT_FALSE(locked.best->gameObject().activeSelf());

    // Unlocked by hand after the start, so the badge has to notice a later change too; with no
    // score stored for level 3 it says "New".
    locked.button->interactable = true;
    menu.play();
    EXPECT_FALSE(locked.lock->activeSelf());
    EXPECT_TRUE(locked.best->gameObject().activeSelf());
    EXPECT_EQ(locked.best->text, "New");
}

}  // namespace
}  // namespace tiga
