// The pairs game's controller: the boards of pair buttons level after level, picking and matching, on the
// shared game flow (score, clock, pause, endings).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/game_flow.h"
#include "pairs/pair_lists.h"

namespace tiga {

class YemoGameController : public GameFlow {
    TIGA_COMPONENT(YemoGameController)
public:
    YemoGameController() : GameFlow(false) {}

    // ---- settings
    Ref<GameObject> defaultButton;  // the template: every pair button is a copy of it
    Ref<GameObject> firstGroup;     // holds the first part of each pair
    Ref<GameObject> secondGroup;    // and this one the second
    bool randomizePairs = true;
    float bonusPerLevel = 0;  // points for each matched pair
    std::string levelNamePrefix = "Level";
    int pairsCount = 4;     // pairs on the first board; grows at each level-up
    int pairsIncrease = 2;
    int pairsMaximum = 8;
    AudioClipRef soundSelect, soundCorrect, soundWrong, soundLevelUp;
    std::string interstitialUnitId;  // the publisher's advert unit, from the scene

    // ---- state
    std::string pairsType;  // "ImageText", "TextText", or "" with no list
    PictureList pairs = std::make_shared<std::vector<SpriteRef>>();
    TextPairList pairsTextText = std::make_shared<std::vector<PairTextText>>();
    int currentLevel = 1;
    Ref<Text> levelText;
    std::vector<Ref<GameObject>> pairsArray;  // the buttons of this board; empty slots when the list ran out
    int currentPair = 0;                      // list position of the next pair not yet played
    int pairsLeft = 0;                        // pairs of this board not yet matched
    bool firstOfPair = true;
    Ref<GameObject> firstObject;

    // ---- operations
    void SelectObject(Ref<GameObject> selectedObject);
    std::vector<SpriteRef>& ShuffleSpritePairs(std::vector<SpriteRef>& list);
    std::vector<PairTextText>& ShuffleTextTextPairs(std::vector<PairTextText>& list);
    void UpdateLevel();
    void UpdateLevelTextText();
    Routine LevelUp(float delay);

    void Start() override;
    static void describe(TypeBuilder<YemoGameController>& t);

private:
    // What the board shows of one part of a pair.
    struct Part {
        const SpriteRef* picture = nullptr;  // a first part of an "ImageText" pair shows this
        std::string text;                    // what "Text" shows
        std::string key;                     // what "Text2" carries
    };
    using PartOf = std::function<Part(size_t index, bool first)>;
    void buildBoard(size_t listLength, bool selectEach, const PartOf& partOf);
    GameObject& copyButton(const Part& part, bool first);
    void mixBoardOrder();
    void showLevel();
    size_t pairsInPlay() const;

    bool matches(GameObject& a, GameObject& b, std::string& spoken) const;
    void match(GameObject& selected, const std::string& spoken);
    void miss(GameObject& selected);
};

void registerPairsTypes();

}  // namespace tiga
