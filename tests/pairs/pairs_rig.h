// A pairs scene from the fixtures in an engine of its own, its controller, and the moves of a player.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pairs/yemo_game_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/headless/recorders.h"
#include "platform/widgets.h"
#include "tests/support/game_controller.h"

namespace tiga::test {

constexpr float kFrame = 1.0f / 60;

// One per test, or per row of a table. The scene is loaded but not started: a test changes the lists
// and settings first, then `begin()` plays the first frame, in which the controller sets up.
class PairsScene {
public:
    explicit PairsScene(const std::string& scene = "CS_PairsText") {
        registerPairsTypes();
        game = loadController<YemoGameController>(engine, scene);
    }

    Engine engine{{TIGA_TEST_FIXTURES "/pairs", ""}};
    YemoGameController* game = nullptr;

    // `count` records "a1"/"b1", "a2"/"b2"... into the text list the scene's list script handed over.
    void textPairs(int count) {
        game->pairsTextText->clear();
        for (int i = 1; i <= count; ++i) game->pairsTextText->push_back({"a" + std::to_string(i), "b" + std::to_string(i)});
    }
    void begin() { play(1); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void seconds(float s) { play(static_cast<int>(std::ceil(s * 60 - 1e-3))); }

    // ---- the board
    GameObject& group(bool first) { return *engine.findByPath(first ? "FirstGroup" : "SecondGroup"); }
    // The shown buttons of a group, in their order there.
    std::vector<GameObject*> buttonsIn(bool first) {
        std::vector<GameObject*> out;
        for (auto& child : group(first).children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
    static std::string text(const GameObject& button, const char* child = "Text") {
        const GameObject* o = button.child(child);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    static std::string picture(const GameObject& button) {
        const Image* image = button.GetComponent<Image>();
        return image && image->sprite ? image->sprite->name : "";
    }
    static bool imageOn(const GameObject& button) { return button.GetComponent<Image>()->enabled(); }
    static bool textOn(const GameObject& button) { return button.child("Text")->GetComponent<Text>()->enabled(); }
    static std::string state(const GameObject& button) { return button.GetComponent<Animator>()->currentState(); }

    // The button of the current board whose "Text" shows `shows`, or whose own image shows the picture `name`.
    GameObject* button(const std::string& shows) {
        return find([&](GameObject& b) { return textOn(b) && text(b) == shows; });
    }
    GameObject* pictureButton(const std::string& name) {
        return find([&](GameObject& b) { return imageOn(b) && picture(b) == name; });
    }
    template <class Test>
    GameObject* find(Test test) {
        for (auto& slot : game->pairsArray)
            if (GameObject* b = slot.get(); b && b->activeSelf() && test(*b)) return b;
        return nullptr;
    }
    // A press as a player's tap gives it.
    void press(GameObject* b) {
        ASSERT_NE(b, nullptr);
        b->GetComponent<Button>()->Press();
    }
    void press(const std::string& shows) { press(button(shows)); }
    // Matches every pair of a text board, first part first, in list order.
    void matchTextBoard() {
        for (auto& p : *game->pairsTextText) {
            GameObject* first = button(p.firstText);
            if (!first || !first->GetComponent<Button>()->onClick.listenerCount()) continue;  // not on this board, or matched
            press(first);
            press(p.secondText);
        }
    }
    int slotsFilled() const {
        int n = 0;
        for (auto& slot : game->pairsArray) n += slot ? 1 : 0;
        return n;
    }

    // ---- what was shown, said and played
    bool shown(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        return o && o->activeInHierarchy();
    }
    std::string textAt(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
    GameObject* selected() { return engine.eventSystem()->currentSelectedGameObject(); }
    RecordedSpeech& speech() { return static_cast<RecordedSpeech&>(*engine.services().speech); }
    RecordedSound& sound() { return static_cast<RecordedSound&>(*engine.services().sound); }
    int played(const std::string& clip) {
        int n = 0;
        for (auto& p : sound().played) n += p.clip == "sounds/" + clip;
        return n;
    }
    // The warnings and errors logged so far.
    std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (auto& e : engine.log().entries())
            if (e.level != LogLevel::Info) out.push_back(e.message);
        return out;
    }
};

template <class Scene = PairsScene>
class SceneTest : public ::testing::Test, public Scene {};

}  // namespace tiga::test
