// The pairs game's field and operation tables: the names scene files, buttons and scenarios use.
#include "pairs/yemo_game_controller.h"

namespace tiga {

// Binds the pairs controller's members to the string names that data uses for them, each spelled
// like its member. Values a scene sets go in as fields, values the game changes while it runs go
// in as state, and the callable steps go in as operations. registerPairsTypes makes sure the
// global registry holds the controller and the two list components.
void YemoGameController::describe(TypeBuilder<YemoGameController>& t) {
    using Y = YemoGameController;
    describeFlow(t);
    // These strings are what outside data refers to: changing one cuts off data that still uses
    // the old name, even if the C++ member stays.
    t.field("defaultButton", &Y::defaultButton).field("firstGroup", &Y::firstGroup).field("secondGroup", &Y::secondGroup);
    t.field("randomizePairs", &Y::randomizePairs).field("bonusPerLevel", &Y::bonusPerLevel);
    t.field("levelNamePrefix", &Y::levelNamePrefix).field("pairsCount", &Y::pairsCount);
    t.field("pairsIncrease", &Y::pairsIncrease).field("pairsMaximum", &Y::pairsMaximum);
    t.field("soundSelect", &Y::soundSelect).field("soundCorrect", &Y::soundCorrect).field("soundWrong", &Y::soundWrong);
    t.field("soundLevelUp", &Y::soundLevelUp).field("interstitialUnitId", &Y::interstitialUnitId);

    t.state("pairsType", &Y::pairsType).state("pairs", &Y::pairs).state("pairsTextText", &Y::pairsTextText);
    t.state("currentLevel", &Y::currentLevel).state("levelText", &Y::levelText).state("pairsArray", &Y::pairsArray);
    t.state("currentPair", &Y::currentPair).state("pairsLeft", &Y::pairsLeft).state("firstOfPair", &Y::firstOfPair);
    t.state("firstObject", &Y::firstObject);

    t.op("SelectObject", &Y::SelectObject).op("UpdateLevel", &Y::UpdateLevel);
    t.op("UpdateLevelTextText", &Y::UpdateLevelTextText).op("LevelUp", &Y::LevelUp);
}

void registerPairsTypes() {
    TypeRegistry::global().ensure<YemoGameController>();
    TypeRegistry::global().ensure<YemoPairsImageText>();
    TypeRegistry::global().ensure<YemoPairsTextText>();
}

}  // namespace tiga
