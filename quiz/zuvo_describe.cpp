// The quiz's field and operation tables: the names scene files, buttons and scenarios use.
#include "platform/engine.h"
#include "quiz/category.h"
#include "quiz/zuvo_category_selector.h"
#include "quiz/zuvo_animate_colors.h"
#include "quiz/zuvo_animate_ui.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// Binds text names to the members of the game controller and the category, and enters the quiz's
// types in the global registry. Each describe fills the builder of its own type: settings go in as
// fields, values that change during play as state, callable methods as operations. A string here
// is a separate name from the C++ member beside it, so renaming a member leaves the outside name
// alone, while changing the string breaks whatever still uses the old one.
void ZuvoGameController::describe(TypeBuilder<ZuvoGameController>& t) {
    using Z = ZuvoGameController;
    // The ranking takes the smaller of numberOfPlayers and the size of players: a setting of 4
    // with 2 players ranks 2.
    t.field("players", &Z::players).field("playInTurns", &Z::playInTurns).field("lives", &Z::lives);
    t.field("numberOfPlayers", &Z::numberOfPlayers);
    // The size of answerObjects caps the answers shown: a question with 6 answers and 4 slots
    // shows the first 4.
    t.field("questionObject", &Z::questionObject).field("answerObjects", &Z::answerObjects);
    t.field("randomizeAnswers", &Z::randomizeAnswers).field("questions", &Z::questions);
    t.field("firstQuestion", &Z::firstQuestion).field("randomizeQuestions", &Z::randomizeQuestions);
    t.field("sortQuestions", &Z::sortQuestions).field("questionsPerGroup", &Z::questionsPerGroup);
    t.field("questionLimit", &Z::questionLimit).field("maximumMistakes", &Z::maximumMistakes);
    t.field("bonusLoss", &Z::bonusLoss).field("imageCloseupZoom", &Z::imageCloseupZoom);
    // While xmlWebAddress is set, loadDocument also keeps each list it reads successfully in
    // questionsFromWeb, even one given to LoadXml.
    t.field("xmlWebAddress", &Z::xmlWebAddress).field("xmlLoadTimeout", &Z::xmlLoadTimeout);
    t.field("xmlLoadErrorCanvas", &Z::xmlLoadErrorCanvas).field("bonusObject", &Z::bonusObject);
    // Without gameOverCanvas, GameOver still sets isGameOver, but after its delay it ends before
    // storing the high score or playing the sound.
    t.field("startCanvas", &Z::startCanvas).field("gameOverCanvas", &Z::gameOverCanvas);
    t.field("victoryCanvas", &Z::victoryCanvas).field("largerImageCanvas", &Z::largerImageCanvas);
    t.field("mainMenuLevelName", &Z::mainMenuLevelName);
    t.field("animationShow", &Z::animationShow).field("animationHide", &Z::animationHide);
    t.field("animationCorrect", &Z::animationCorrect).field("animationWrong", &Z::animationWrong);
    t.field("animationQuestion", &Z::animationQuestion);
    t.field("soundQuestion", &Z::soundQuestion).field("soundCorrect", &Z::soundCorrect);
    t.field("soundWrong", &Z::soundWrong).field("soundTimeUp", &Z::soundTimeUp);
    t.field("soundGameOver", &Z::soundGameOver).field("soundVictory", &Z::soundVictory);
    t.field("soundSourceTag", &Z::soundSourceTag).field("interstitialUnitId", &Z::interstitialUnitId);

    // currentPlayer is an index, not an identity: once Victory has sorted players by score it may
    // point at someone else, so Victory reads the score first.
    t.state("eventSystem", &Z::eventSystem).state("currentPlayer", &Z::currentPlayer);
    t.state("livesBarWidth", &Z::livesBarWidth).state("playersObject", &Z::playersObject);
    t.state("imageObject", &Z::imageObject).state("videoObject", &Z::videoObject);
    // currentQuestion starts at -1, and question() returns null for an index outside the list.
    t.state("currentQuestion", &Z::currentQuestion).state("askingQuestion", &Z::askingQuestion);
    t.state("defaultQuestionsPerGroup", &Z::defaultQuestionsPerGroup).state("questionCount", &Z::questionCount);
    t.state("questionNumber", &Z::questionNumber).state("progressObject", &Z::progressObject);
    t.state("progressTabObject", &Z::progressTabObject).state("progressTextObject", &Z::progressTextObject);
    // questionLimitCount also picks the progress tab to colour, as a child index; colourTab raises
    // a negative count to 0.
    t.state("progressTabSize", &Z::progressTabSize).state("questionLimitCount", &Z::questionLimitCount);
    t.state("correctAnswers", &Z::correctAnswers).state("mistakeCount", &Z::mistakeCount);
    t.state("timeLeft", &Z::timeLeft).state("timerRunning", &Z::timerRunning).state("bonus", &Z::bonus);
    t.state("highScore", &Z::highScore).state("timerIcon", &Z::timerIcon);
    t.state("timerBar", &Z::timerBar).state("timerText", &Z::timerText).state("isGameOver", &Z::isGameOver);
    t.state("soundSource", &Z::soundSource).state("soundPronounceText", &Z::soundPronounceText);
    t.state("keyboardControls", &Z::keyboardControls);
    t.state("turnObject", &Z::turnObject).state("timeUpObject", &Z::timeUpObject);

    t.op("StartGame", &Z::StartGame).op("ChooseAnswer", &Z::ChooseAnswer).op("ShowResult", &Z::ShowResult);
    t.op("SkipQuestion", &Z::SkipQuestion).op("SetNumberOfPlayers", &Z::SetNumberOfPlayers);
    t.op("UpdatePlayers", &Z::UpdatePlayers).op("UpdateScore", &Z::UpdateScore).op("UpdateTime", &Z::UpdateTime);
    t.op("Updatelives", &Z::Updatelives).op("GameOver", &Z::GameOver).op("Victory", &Z::Victory);
    t.op("Restart", &Z::Restart).op("MainMenu", &Z::MainMenu);
    // SetQuestions takes over a shared pointer, not a copy of the questions, so later edits
    // through another holder show in the quiz.
    t.op("LoadXml", &Z::LoadXml).op("SetQuestions", &Z::SetQuestions);
    t.op("ShowLargerImage", &Z::ShowLargerImage).op("pronounce", &Z::pronounce);
    t.op("shareScreenShot", &Z::shareScreenShot).op("CROneStepSharing", &Z::CROneStepSharing);
    // RevealImage shrinks the picture's offsets by ten times the frame time each tick: at 0.02
    // seconds, 100 becomes 80, then 64. It sets them to zero at the end, since shrinking alone may
    // not get there.
    t.op("AskQuestion", &Z::AskQuestion).op("ResetQuestion", &Z::ResetQuestion).op("RevealImage", &Z::RevealImage);
}

void Category::describe(TypeBuilder<Category>& t) {
    t.field("categoryName", &Category::categoryName).field("categoryIcon", &Category::categoryIcon);
    t.field("categoryColor", &Category::categoryColor).field("questions", &Category::questions);
    t.field("questionDocument", &Category::questionDocument);
    t.state("alreadyUsed", &Category::alreadyUsed).state("categoryObject", &Category::categoryObject);
    t.state("index", &Category::index);
    t.op("LoadXml", &Category::LoadXml).op("LoadDocument", &Category::LoadDocument);
}

// A type added to the quiz needs its own line here to be registered along with the others.
void registerQuizTypes() {
    TypeRegistry::global().ensure<ZuvoGameController>();
    TypeRegistry::global().ensure<Category>();
    TypeRegistry::global().ensure<ZuvoCategorySelector>();
    TypeRegistry::global().ensure<ZuvoAnimateUI>();
    TypeRegistry::global().ensure<ZuvoAnimateColors>();
}

}  // namespace tiga
