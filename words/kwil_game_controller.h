// The word game's controller: the scrambled tiles of one word or sentence after another, swapped into
// order by the player, word sizes growing level by level, on the shared game flow (score, clock, pause,
// endings).
#pragma once

#include <string>

#include "common/game_flow.h"
#include "words/word_lists.h"

namespace tiga {

class Button;
class GridLayout;

class KwilGameController : public GameFlow {
    TIGA_COMPONENT(KwilGameController)
public:
    KwilGameController() : GameFlow(true) {}

    // ---- settings
    bool randomizeList = true;
    int wordsPerLevel = 5;  // solved words of one size before the level goes up
    int lettersIncrease = 1;
    float bonusPerLevel = 100;    // points for each solved word
    float timeBonusPerLevel = 5;  // seconds added at each level-up
    std::string levelNamePrefix = "Level";
    Ref<GameObject> startCanvas;  // shown over the first word until its button unpauses the game
    AudioClipRef soundSelect, soundSwap, soundLevelUp;
    std::string interstitialUnitId;  // the publisher's advert unit, from the scene

    // ---- state
    WordList wordsWithHints = std::make_shared<std::vector<WordWithHints>>();
    Ref<Text> textHintObject;
    Ref<Image> imageHintObject;
    Ref<Button> buttonHint;
    Ref<GridLayout> lettersGrid;
    Ref<GameObject> letterDefault;  // the tile template, a hidden child of the grid
    Ref<GameObject> letterCurrent;  // the tile selected first
    std::string currentWord;        // the solution: the word, or the sentence's words joined
    int lettersCount = 10000;       // the word size of this level
    int wordsInSentence = 0;
    int wordsCount = 1;  // which word of the level this is, from 1
    Ref<Text> timeBonusText;
    Ref<Text> buttonHintText;
    std::string completeWord;  // the entry as it is written, spaces included
    bool showHintAtStart = false;
    float hintBonusLoss = 0.5f;
    float hintBonusLossCount = 1;  // multiplies a word's points; always 1
    int currentLevel = 1;
    Ref<Text> levelText;
    bool isSwapping = false;
    // The hint area closed up for an entry without a picture: the text hint and the tiles' block (the
    // grid, or its panel beside the hints) rise by hintRaise from their places in the scene.
    Ref<GameObject> tilesBlock;
    Vec2 textHintHome, tilesBlockHome;
    float hintRaise = 0;

    // ---- operations
    std::vector<WordWithHints>& ShuffleWords(std::vector<WordWithHints>& list);
    Routine UpdateLevel();
    Routine LevelUp(float delay);
    void SelectLetter(Ref<GameObject> tile);
    Routine SwapLetters(Ref<GameObject> firstLetter, Vec2 firstTarget, Ref<GameObject> secondLetter, Vec2 secondTarget);
    Routine CheckWord();
    void ShowHint();

    void Awake() override;
    void Start() override;
    static void describe(TypeBuilder<KwilGameController>& t);

protected:
    void unpaused() override;

private:
    void findObjects();
    void setWordSize();
    void showLevel();
    // The entry of this level's size that comes first in the list, or none.
    WordWithHints* chooseEntry();
    void layOutTiles(const WordWithHints& entry);
    void showHints(const WordWithHints& entry);
    void findHintArea();
    void placeHintArea(bool withPicture);
    void scramble();
    float clipLength(const std::string& clip) const;
    // The tiles of the word in play, in grid order: the grid's shown children.
    std::vector<GameObject*> shownTiles() const;
    std::string shownOrder() const;
};

void registerWordsTypes();

}  // namespace tiga
