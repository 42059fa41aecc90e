// The word game's field and operation tables: the names scene files, buttons and scenarios use.
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"

namespace tiga {

// Ties the names used outside the code to the members of the word game's three component types.
// The controller takes in the shared flow's entries first and then adds its own: settings as
// fields, what the game keeps while it runs as state, and what can be called by name as
// operations. The strings are the names others rely on, so renaming a member must leave its string
// as it is.
void KwilGameController::describe(TypeBuilder<KwilGameController>& t) {
    using K = KwilGameController;
    describeFlow(t);
    t.field("randomizeList", &K::randomizeList).field("wordsPerLevel", &K::wordsPerLevel);
    t.field("lettersIncrease", &K::lettersIncrease).field("bonusPerLevel", &K::bonusPerLevel);
    t.field("timeBonusPerLevel", &K::timeBonusPerLevel).field("levelNamePrefix", &K::levelNamePrefix);
    t.field("startCanvas", &K::startCanvas).field("soundSelect", &K::soundSelect).field("soundSwap", &K::soundSwap);
    t.field("soundLevelUp", &K::soundLevelUp).field("interstitialUnitId", &K::interstitialUnitId);

    t.state("timeRunning", &K::timeRunning).state("wordsWithHints", &K::wordsWithHints);
    t.state("textHintObject", &K::textHintObject).state("imageHintObject", &K::imageHintObject);
    t.state("buttonHint", &K::buttonHint).state("lettersGrid", &K::lettersGrid).state("letterDefault", &K::letterDefault);
    t.state("letterCurrent", &K::letterCurrent).state("currentWord", &K::currentWord).state("lettersCount", &K::lettersCount);
    t.state("wordsInSentence", &K::wordsInSentence).state("wordsCount", &K::wordsCount);
    t.state("timeBonusText", &K::timeBonusText).state("buttonHintText", &K::buttonHintText);
    // State here but fields on KwilWordsWithHints: a scene sets showHintAtStart and hintBonusLoss
    // on the list script, not on the controller.
    t.state("completeWord", &K::completeWord).state("showHintAtStart", &K::showHintAtStart);
    t.state("hintBonusLoss", &K::hintBonusLoss).state("hintBonusLossCount", &K::hintBonusLossCount);
    t.state("currentLevel", &K::currentLevel).state("levelText", &K::levelText).state("isSwapping", &K::isSwapping);
    t.state("hintRaise", &K::hintRaise);

    // Routines that run over several frames and plain calls are entered alike. ShuffleWords and
    // SwapLetters have no entry, so they cannot be called by name.
    t.op("UpdateLevel", &K::UpdateLevel).op("LevelUp", &K::LevelUp).op("SelectLetter", &K::SelectLetter);
    t.op("CheckWord", &K::CheckWord).op("ShowHint", &K::ShowHint);
}

void KwilWords::describe(TypeBuilder<KwilWords>& t) {
    t.state("gameController", &KwilWords::gameController).field("words", &KwilWords::words).state("index", &KwilWords::index);
}

void KwilWordsWithHints::describe(TypeBuilder<KwilWordsWithHints>& t) {
    using W = KwilWordsWithHints;
    t.field("showHintAtStart", &W::showHintAtStart).field("hintBonusLoss", &W::hintBonusLoss);
    t.field("wordsWithHints", &W::wordsWithHints);
}

// The list scripts are registered along with the controller because a scene puts them on the same
// object.
void registerWordsTypes() {
    TypeRegistry::global().ensure<KwilGameController>();
    TypeRegistry::global().ensure<KwilWords>();
    TypeRegistry::global().ensure<KwilWordsWithHints>();
}

}  // namespace tiga
