// The back key's one rule: the topmost "back" button a finger could press is pressed, once a key press.
#include "common/press_on_back.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scene_helpers.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "tests/support/box.h"

namespace tiga {
namespace {

struct Back {
    Engine engine{{TIGA_TEST_FIXTURES "/shell", ""}};
    GameObject& root = engine.newScene("Test");
    std::vector<std::string> presses;

    Back() { registerSceneHelperTypes(); }

    // A 100 x 100 button with its lower-left corner at `at`; `marked`: it carries PressOnBack.
    GameObject& button(GameObject& parent, const std::string& name, Vec2 at, bool marked = true) {
        GameObject& o = box(parent, name, at, {100, 100});
        o.AddComponent<Image>();
        o.AddComponent<Button>().onClick.AddListener([this, name] { presses.push_back(name); });
        if (marked) o.AddComponent<PressOnBack>();
        return o;
    }
    // A dim layer over the whole canvas, as the pause and end screens have.
    GameObject& screen(const std::string& name) {
        GameObject& o = box(root, name, {0, 0}, engine.config().canvasSize);
        o.AddComponent<Image>();
        return o;
    }
    void frame() { engine.frame(1.0f / 60); }
    void back() {
        engine.input().pressButton("Cancel");
        frame();
        engine.input().releaseButton("Cancel");
        frame();
    }
};

TEST(PressOnBack, PressesTheTopmostMarkedButtonAFingerCouldPress) {
    struct Case {
        const char* name;
        void (*build)(Back&);
        std::vector<std::string> pressed;
    } cases[] = {
        {"the last drawn of two", [](Back& b) { b.button(b.root, "Pause", {10, 10}); b.button(b.root, "Menu", {300, 10}); },
         {"Menu"}},
        {"one behind a screen never, the screen's own does",
         [](Back& b) {
             b.button(b.root, "Pause", {10, 10});
             b.button(b.screen("PauseScreen"), "PlayOn", {500, 500});
         },
         {"PlayOn"}},
        {"a screen without one: nothing",
         [](Back& b) { b.button(b.root, "Pause", {10, 10}); b.screen("EndScreen"); }, {}},
        {"covered by an unmarked button: nothing",
         [](Back& b) { b.button(b.root, "Pause", {10, 10}); b.button(b.root, "Card", {10, 10}, false); }, {}},
        {"a hidden or unusable one is passed over",
         [](Back& b) {
             b.button(b.root, "Pause", {10, 10});
             b.button(b.root, "Hidden", {300, 10}).SetActive(false);
             b.button(b.root, "Locked", {600, 10}).GetComponent<Button>()->interactable = false;
         },
         {"Pause"}},
        {"unmarked buttons never", [](Back& b) { b.button(b.root, "Start", {10, 10}, false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Back b;
        c.build(b);
        b.frame();
        b.back();
        EXPECT_EQ(b.presses, c.pressed);
    }
}

// A press that opens a screen with a back button of its own: the key was answered, the screen stays.
// Held down, nothing more; the next key press plays on.
TEST(PressOnBack, OnePressForEachKeyPressHoweverManyButtonsAreMarked) {
    Back b;
    GameObject& pause = b.button(b.root, "Pause", {10, 10});
    GameObject& pauseScreen = b.screen("PauseScreen");
    pauseScreen.SetActive(false);
    GameObject& playOn = b.button(pauseScreen, "PlayOn", {500, 500});
    b.button(pauseScreen, "Menu", {300, 300}, false);
    pause.GetComponent<Button>()->onClick.AddListener([&] { pauseScreen.SetActive(true); });
    playOn.GetComponent<Button>()->onClick.AddListener([&] { pauseScreen.SetActive(false); });
    b.frame();

    b.engine.input().pressButton("Cancel");
    for (int i = 0; i < 5; ++i) b.frame();
    EXPECT_EQ(b.presses, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(pauseScreen.activeSelf());
    b.engine.input().releaseButton("Cancel");
    b.frame();
    b.back();
    EXPECT_EQ(b.presses, (std::vector<std::string>{"Pause", "PlayOn"}));
    EXPECT_FALSE(pauseScreen.activeSelf());
    EXPECT_EQ(backButton(b.engine), pause.GetComponent<Button>());
}

}  // namespace
}  // namespace tiga
