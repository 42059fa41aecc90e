// A pairs scene from the fixtures in an engine of its own, its controller, and the moves of a player.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairs/yemo_game_controller.h"
#include "platform/animation.h"
#include "tests/support/game_scene.h"

namespace tiga::test {

// One per test, or per row of a table.
class PairsScene : public GameScene<YemoGameController> {
public:
    explicit PairsScene(const std::string& scene = "CS_PairsText")
        : GameScene(TIGA_TEST_FIXTURES "/pairs", scene, registerPairsTypes) {}

    // `count` records "a1"/"b1", "a2"/"b2"... into the text list the scene's list script handed over.
    void textPairs(int count) {
        game->pairsTextText->clear();
        for (int i = 1; i <= count; ++i) game->pairsTextText->push_back({"a" + std::to_string(i), "b" + std::to_string(i)});
    }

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

    GameObject* selected() { return engine.eventSystem()->currentSelectedGameObject(); }
};

template <class Scene = PairsScene>
class SceneTest : public ::testing::Test, public Scene {};

}  // namespace tiga::test
