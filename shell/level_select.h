// The level menus: when a menu starts, the buttons up to the level after the highest one whose stored
// high score reached the menu's threshold become usable. Buttons are only ever unlocked, never locked;
// the first level's button is the scene's own.
#pragma once

#include <string>
#include <vector>

#include "common/high_score.h"
#include "platform/object_ref_type.h"
#include "platform/type_info.h"
#include "platform/widgets.h"

namespace tiga {

class LevelSelect : public Component {
public:
    // ---- state
    std::vector<Ref<Button>> buttons;  // "Button2" onwards, in order, hidden ones too; a button the menu lacks stays empty
    int score = 0;                     // the threshold, fixed for each menu

    void Start() override;

protected:
    LevelSelect(int levels, int threshold) : score(threshold), levels_(levels) {}
    // The preference key of level k (1 … levels): its game scene's name followed by "HighScore".
    virtual std::string levelKey(int k) const = 0;

    template <class C>
    static void describeMenu(TypeBuilder<C>& t) {
        t.state("buttons", &LevelSelect::buttons).state("score", &LevelSelect::score);
    }

private:
    void findButtons();
    GameObject* findButton(const std::string& name);
    // The highest level whose stored score reaches the threshold, from the last down; 0 when none does.
    int highestPassed() const;

    int levels_;  // keys 1 … levels_, buttons 2 … levels_ + 1
};

// "CS_Game" + k + "HighScore", and its like for the other two quiz menus.
class NumberedLevels : public LevelSelect {
protected:
    NumberedLevels(std::string scenePrefix, int levels, int threshold)
        : LevelSelect(levels, threshold), prefix_(std::move(scenePrefix)) {}
    std::string levelKey(int k) const override { return highScoreKeyOf(prefix_ + std::to_string(k)); }

private:
    std::string prefix_;
};

// The first level's scene has no number: "CS_GameWord", then "CS_GameWord2" onwards.
class FirstUnnumbered : public LevelSelect {
protected:
    FirstUnnumbered(std::string scenePrefix, int levels, int threshold)
        : LevelSelect(levels, threshold), prefix_(std::move(scenePrefix)) {}
    std::string levelKey(int k) const override { return highScoreKeyOf(k == 1 ? prefix_ : prefix_ + std::to_string(k)); }

private:
    std::string prefix_;
};

class LevelScript : public NumberedLevels {
    TIGA_COMPONENT(LevelScript)
public:
    LevelScript() : NumberedLevels("CS_Game", 29, 1000) {}
    static void describe(TypeBuilder<LevelScript>& t) { describeMenu(t); }
};

class LevelScriptH : public NumberedLevels {
    TIGA_COMPONENT(LevelScriptH)
public:
    LevelScriptH() : NumberedLevels("CS_GameH", 29, 1000) {}
    static void describe(TypeBuilder<LevelScriptH>& t) { describeMenu(t); }
};

class LevelScriptN : public NumberedLevels {
    TIGA_COMPONENT(LevelScriptN)
public:
    LevelScriptN() : NumberedLevels("CS_GameN", 29, 1000) {}
    static void describe(TypeBuilder<LevelScriptN>& t) { describeMenu(t); }
};

class LevelScriptMatch : public FirstUnnumbered {
    TIGA_COMPONENT(LevelScriptMatch)
public:
    LevelScriptMatch() : FirstUnnumbered("CS_GameTextText", 9, 2000) {}
    static void describe(TypeBuilder<LevelScriptMatch>& t) { describeMenu(t); }
};

class LevelScriptScrambled : public FirstUnnumbered {
    TIGA_COMPONENT(LevelScriptScrambled)
public:
    LevelScriptScrambled() : FirstUnnumbered("CS_GameWord", 9, 1000) {}
    static void describe(TypeBuilder<LevelScriptScrambled>& t) { describeMenu(t); }
};

}  // namespace tiga
