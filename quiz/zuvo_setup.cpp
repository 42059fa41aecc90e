// The quiz's set-up when its scene starts, the start routine and the preparation of the question list.
#include <algorithm>

#include "common/game_start.h"
#include "common/high_score.h"
#include "common/scene_steps.h"
#include "platform/download.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// Prepares the scene for a match and then feeds the question loop. Start finds the timer, player
// panels and sound source, reports missing pieces, blanks the question panel and answer slots, and
// begins the match itself only when there is no start canvas to wait on. StartRoutine resets the
// match's counters, builds the progress strip, obtains the questions from the web when an address
// is set, orders them and hands over to AskQuestion. The question list, the group size and the
// question limit set here decide how AskQuestion later moves on and when it ends the match.
void ZuvoGameController::Start() {
    Engine& e = engine();
    startGameScene(e, interstitial, interstitialUnitId, eventSystem, gameOverCanvas.get(), victoryCanvas.get());
    setShown(largerImageCanvas.get(), false);
    setShown(xmlLoadErrorCanvas.get(), false);
    highScore = readHighScore(e);

    findTimer(e, timerIcon, timerBar, timerText);
    if (GameObject* panels = e.Find("PlayersObject")) playersObject = panels;

    // Kept before SetNumberOfPlayers overwrites questionsPerGroup with players times this default:
    // a setting of 5 becomes 10 for two players, and a later change to three gives 15 rather than
    // compounding.
    defaultQuestionsPerGroup = questionsPerGroup;
    SetNumberOfPlayers(static_cast<float>(numberOfPlayers));
    if (GameObject* source = e.FindWithTag(soundSourceTag)) soundSource = source;

    checkRequiredObjects();
    if (bonusObject) showText(bonusObject->child("Text"), "");
    if (questionObject) {
        showText(questionObject->child("Text"), "");
        // The text's rectangle as the scene laid it out; showPicture passes it on for every
        // question, after earlier pictures may have moved the text.
        if (GameObject* text = questionObject->child("Text")) questionTextRect_ = text->rect;
        setShown(questionObject->child("ButtonContinue"), false);
        setShown(questionObject->child("ButtonShare"), false);
        imageObject = questionObject->child("Image");
        videoObject = questionObject->child("Video");
        setShown(imageObject.get(), false);
        setShown(videoObject.get(), false);
        setInteractable(questionObject.get(), false);
    }
    findFeedbackObjects();
    for (size_t i = 0; i < answerObjects.size(); ++i) {
        if (Text* text = slotText(i)) text->text.clear();
        setShown(slot(i), false);
    }

    if (startCanvas)
        setShown(startCanvas.get(), true);
    else
        StartGame();
}

// A scene that lacks what the quiz cannot do without says so once, by name, and plays on as far as it can.
void ZuvoGameController::checkRequiredObjects() {
    Log& log = engine().log();
    std::string where = "ZuvoGameController on " + gameObject().path() + ": ";
    if (!questionObject) {
        log.Error(where + "the question panel (questionObject) is not set");
    } else {
        GameObject* text = questionObject->child("Text");
        if (!text || !text->GetComponent<Text>())
            log.Error(where + "the question panel " + questionObject->path() + " has no \"Text\" child with a text");
        if (!questionObject->child("AudioImage"))
            log.Error(where + "the question panel " + questionObject->path() + " has no \"AudioImage\"");
    }
    if (answerObjects.empty()) log.Error(where + "no answer slots (answerObjects) are set");
    for (size_t i = 0; i < answerObjects.size(); ++i) {
        GameObject* s = slot(i);
        if (!s) {
            log.Error(where + "answer slot " + std::to_string(i) + " is not set");
            // The checks below dereference the slot, so an unset one gets only its own message.
            continue;
        }
        if (!slotText(i)) log.Error(where + "the answer slot " + s->path() + " has no \"Text\" child with a text");
        if (!s->GetComponent<Button>()) log.Error(where + "the answer slot " + s->path() + " has no button");
    }
}

void ZuvoGameController::StartGame() { StartRoutine(); }

// Clears the match's counters but not scores or lives, which UpdatePlayers sets when the number of
// players is set.
Routine ZuvoGameController::StartRoutine() {
    isGameOver = false;
    questionCount = 0;
    questionNumber = 0;
    // AskQuestion steps forward before it reads, and firstQuestion counts from 1: a setting of 3
    // gives 1 here, then index 2, the third question.
    currentQuestion = firstQuestion - 2;
    // A limit of 20 with 12 questions becomes 12. Zero means no limit to AskQuestion, which then
    // runs until the list ends.
    questionLimit = std::clamp(questionLimit, 0, static_cast<int>(questions ? questions->size() : 0));

    Engine& e = engine();
    if (GameObject* strip = e.Find("ProgressObject")) {
        progressObject = strip;
        makeProgressTabs();
        if (GameObject* text = e.Find("ProgressObject/Text")) {
            progressTextObject = text;
            questionLimitCount = 0;
            showText(text, numberText(questionLimitCount) + "/" + numberText(questionLimit));
        }
    }
    if (!xmlWebAddress.empty()) {
        // The kept list is reused only while the resource generation it was stored under is still
        // current; otherwise the questions are fetched again.
        if (!questionsFromWeb->empty() && questionsFromWebGeneration == e.resources().generation()) {
            questions = questionsFromWeb;  // whatever address it came from: the process fetches once
        } else {
            std::shared_ptr<const Fetch> fetch = fetchQuestions();
            co_await FetchDone{fetch};
            // When the fetched questions cannot be taken, the routine ends here and no question is
            // asked.
            if (!takeFetchedQuestions(*fetch)) co_return;
        }
    }

    co_await FixedTick{};
    // Also creates an empty list when there is none, which the dereference below relies on.
    SetQuestionList();
    // The match still ends as one without questions does, at once and won; the author hears why.
    if (questions->empty()) e.log().Warning(e.activeSceneName() + " has no questions to ask");
    AskQuestion();
}

// Fills the strip with one numbered copy of the template tab per question up to the limit. Without
// a limit the template is left as it is.
void ZuvoGameController::makeProgressTabs() {
    GameObject* tab = engine().Find("ProgressObject/Tab");
    if (!tab) return;
    progressTabObject = tab;
    if (questionLimit <= 0) return;
    for (int k = 1; k <= questionLimit; ++k) {
        GameObject& copy = engine().Instantiate(*tab, *progressObject);
        // Named apart from the template, so that a later match does not take a copy for it.
        copy.name = tab->name + std::to_string(k);
        copy.rect.localScale = {1, 1, 1};
        copy.SetLocalPosition({1, 1, 1});
        showText(copy.child("Text"), numberText(k));
    }
    // The cell width is the strip's scrolling step: at 100 wide, the third question eases the
    // strip towards x = 100 * (0.5 - 3) = -250.
    if (auto* grid = progressObject->GetComponent<GridLayout>()) progressTabSize = grid->cellSize.x;
    tab->SetActive(false);
}

// Shuffling comes before sorting, so questions of equal bonus stay in random order while the
// bonuses rise. AskQuestion needs that rising order to leap to the next higher bonus once a group
// is done.
void ZuvoGameController::SetQuestionList() {
    if (!questions) questions = std::make_shared<std::vector<Question>>();
    if (randomizeQuestions) ShuffleQuestions(*questions);
    if (sortQuestions) {
        // Stable, so that an author's order within a bonus stays when the list is not shuffled.
        std::stable_sort(questions->begin(), questions->end(),
                         [](const Question& a, const Question& b) { return a.bonus < b.bonus; });
        return;
    }
    // Unsorted, the whole list is one group: with 12 questions a group is done only after 12 right
    // answers, so no question is passed over for its bonus.
    questionsPerGroup = static_cast<int>(questions->size());
}

std::vector<Question>& ZuvoGameController::ShuffleQuestions(std::vector<Question>& list) {
    return shuffle(list, engine().random());
}

// Reorders the question's own answers, before layOutQuestion fills the slots, so that a slot's
// index and its answer's index stay the same for ChooseAnswer.
std::vector<Answer>& ZuvoGameController::ShuffleAnswers(std::vector<Answer>& list) {
    return shuffle(list, engine().random());
}

}  // namespace tiga
