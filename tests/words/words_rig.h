// A word scene from the fixtures in an engine of its own, its controller, and the moves of a player.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/layout.h"
#include "tests/support/game_scene.h"
#include "words/kwil_game_controller.h"
#include "words/word_text.h"

namespace tiga::test {

// One per test, or per row of a table.
class WordsScene : public GameScene<KwilGameController> {
public:
    explicit WordsScene(const std::string& scene = "CS_Words") : GameScene(TIGA_TEST_FIXTURES "/words", scene, registerWordsTypes) {}

    // The entries, without hints, into the list the scene's list script handed over.
    void words(const std::vector<std::string>& texts) {
        game->wordsWithHints->clear();
        for (const std::string& t : texts) game->wordsWithHints->push_back({t, std::nullopt, nullptr});
    }
    // The same, played in the order given.
    void inOrder(const std::vector<std::string>& texts) {
        game->randomizeList = false;
        words(texts);
    }
    // Past the wait for the word's tiles to appear (the fixture's "LetterSpawn" is 0.4 s).
    void untilPressable() { seconds(0.45f); }
    // The input button goes down for the next frame, which is played.
    void key(const std::string& button) {
        engine.input().pressButton(button);
        play(1);
        engine.input().releaseButton(button);
    }

    // ---- the tiles
    GameObject& grid() { return *engine.findByPath("LettersGrid"); }
    // The tiles of the word in play, in grid order.
    std::vector<GameObject*> tiles() {
        std::vector<GameObject*> out;
        for (auto& child : grid().children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
    static std::string text(const GameObject& tile) {
        const GameObject* o = tile.child("Text");
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (GameObject* t : tiles()) out.push_back(text(*t));
        return out;
    }
    std::string reads() {
        std::string out;
        for (const std::string& t : order()) out += t;
        return out;
    }
    GameObject* tile(size_t i) {
        auto shown = tiles();
        return i < shown.size() ? shown[i] : nullptr;
    }
    static bool playing(const GameObject& tile, const std::string& clip) { return tile.GetComponent<Animation>()->IsPlaying(clip); }
    static bool pressable(const GameObject& tile) { return tile.GetComponent<Button>()->enabled(); }
    // A press as a player's tap gives it: nothing while the tile's button is off.
    void press(GameObject* b) {
        ASSERT_NE(b, nullptr);
        b->GetComponent<Button>()->Press();
    }
    void press(int i) { press(tile(static_cast<size_t>(i))); }
    // Two tiles pressed, and the time for them to change places.
    void swap(size_t i, size_t j) {
        press(tile(i));
        press(tile(j));
        seconds(0.5f);
    }
    // Puts the word in play in order, one swap for each tile out of place; the word is then checked.
    void solve() {
        std::vector<std::string> want = entryOf(game->completeWord).tiles;
        ASSERT_FALSE(want.empty()) << "no word in play";
        for (size_t i = 0; i < want.size(); ++i) {
            std::vector<std::string> now = order();
            ASSERT_EQ(now.size(), want.size());
            if (now[i] == want[i]) continue;
            size_t j = i + 1;
            while (j < now.size() && !(now[j] == want[i] && now[j] != want[j])) ++j;
            ASSERT_LT(j, now.size()) << "no tile \"" << want[i] << "\" out of place after " << i;
            swap(i, j);
        }
        ASSERT_EQ(reads(), game->currentWord);
    }
    // Solves the word and waits for the next one's tiles: the correct clip (0.6 s), and the next word's
    // wait, with a level-up's 0.2 s between them.
    void solveAndGoOn() {
        solve();
        seconds(1.25f);
    }
};

}  // namespace tiga::test
