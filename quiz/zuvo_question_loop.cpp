// The question loop: asking, answering, the result, the reset between questions and the continue button.
#include <algorithm>

#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "quiz/question_panel_layout.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// Runs the match as a cycle. AskQuestion moves currentQuestion on and lays the question out,
// ChooseAnswer scores a pick, and ShowResult closes the question; then ResetQuestion hides the
// slots and calls AskQuestion again, straight away or, when the question has a follow-up, after
// SkipQuestion. askingQuestion opens the question to answers and ShowResult clears it, so a late
// press changes nothing. The cycle ends in Victory when the limit is passed or no question is
// left, or in GameOver from SkipQuestion.
Routine ZuvoGameController::AskQuestion() {
    if (isGameOver) co_return;
    askingQuestion = true;

    int count = static_cast<int>(questions ? questions->size() : 0);
    // Right answers raise questionCount, wrong ones do not. With questionsPerGroup at 3, the ask
    // after the third right answer leaves this bonus: for bonuses 100, 100, 200 and index 0, the
    // loop below stops at index 2.
    bool groupDone = questionCount >= questionsPerGroup;
    if (!groupDone || currentQuestion < 0 || currentQuestion >= count) {
        ++currentQuestion;
    } else {
        // On to the first question of the next higher bonus, or past the end.
        float asked = (*questions)[currentQuestion].bonus;
        while (currentQuestion < count && (*questions)[currentQuestion].bonus <= asked) ++currentQuestion;
    }
    // A firstQuestion of 0 starts the index at -2, which the increment makes -1; the first
    // question is still the one asked.
    currentQuestion = std::max(currentQuestion, 0);

    if (animationQuestion) {
        playClip(animationQuestion, questionObject.get());
        Animation* panel = questionObject ? questionObject->GetComponent<Animation>() : nullptr;
        float length = panel && panel->defaultClip() ? panel->defaultClip()->length : 0;
        co_await Seconds{length / 2};
    }
    // The new group counts from zero; otherwise the next ask would jump to a higher bonus again.
    if (groupDone) questionCount = 0;

    // A limit of 0 means none. With a limit of 10, the tenth call still asks and the eleventh ends
    // the match as won.
    if (questionLimit > 0) {
        ++questionLimitCount;
        showText(progressTextObject.get(), numberText(questionLimitCount) + "/" + numberText(questionLimit));
        if (questionLimitCount > questionLimit) {
            if (questionLimit > 5) interstitial.offer();
            Victory(0);
            co_return;
        }
    }
    Question* q = question();
    if (!q) {
        interstitial.offer();
        Victory(0);
        co_return;
    }
    layOutQuestion(*q);
}

void ZuvoGameController::layOutQuestion(Question& q) {
    GameObject* panel = questionObject.get();
    if (panel) showText(panel->child("Text"), q.question);
    setShown(panel ? panel->child("AudioImage") : nullptr, q.audio != nullptr);
    if (q.audio) {
        soundPronounceText = q.question;
        speak(engine(), soundPronounceText);
    }

    showPicture(q);

    timeLeft = q.time;
    for (size_t i = 0; i < answerObjects.size(); ++i)
        if (Text* text = slotText(i)) text->text.clear();
    clearFeedback();
    if (randomizeAnswers) ShuffleAnswers(q.answers);
    for (size_t i = 0; i < answerObjects.size(); ++i) {
        GameObject* s = slot(i);
        if (!s) continue;
        if (!s->activeSelf()) s->SetActive(true);
        playClip(animationShow, s);
        setInteractable(s, true);
        if (i < q.answers.size())
            showText(s->child("Text"), q.answers[i].answer);
        else
            s->SetActive(false);
    }

    if (q.bonus < bonus) questionCount = 0;
    bonus = q.bonus;
    if (Animation* anim = bonusObject ? bonusObject->GetComponent<Animation>() : nullptr) {
        playDefaultClip(*anim, -1);
        showBonus();
    }
    timerRunning = true;
    announceTurn();
    select(eventSystem.get(), keyboardControls ? slot(0) : nullptr);
    playSound(soundSource.get(), soundQuestion);
}

// The picture, overhanging its frame for the close-up; the panel opens it large while it shows. The
// text gives the picture its room.
void ZuvoGameController::showPicture(const Question& q) {
    GameObject* panel = questionObject.get();
    setShown(videoObject.get(), false);  // videos are never shown
    if (q.image) {
        if (imageObject) {
            imageObject->SetActive(true);
            if (auto* picture = imageObject->GetComponent<Image>()) picture->sprite = q.image;
            if (imageCloseupZoom > 0) {
                imageObject->rect.setOffsetMin({-imageCloseupZoom, -imageCloseupZoom});
                imageObject->rect.setOffsetMax({imageCloseupZoom, imageCloseupZoom});
            }
        }
        setInteractable(panel, true);
    } else {
        setShown(imageObject.get(), false);
        setInteractable(panel, false);
    }
    // Done after the picture is shown or hidden, and from the rectangle kept in Start, so that one
    // question's shift is not carried into the next.
    if (GameObject* text = panel ? panel->child("Text") : nullptr) placeTextBesidePicture(*text, questionTextRect_, imageObject.get());
}

void ZuvoGameController::ChooseAnswer(int answerIndex) {
    if (!askingQuestion || isGameOver) return;
    Question* q = question();
    // Answers past the last slot are never shown, so they cannot be chosen either.
    if (!q || answerIndex < 0 || static_cast<size_t>(answerIndex) >= shownAnswers(*q)) return;
    if (q->answers[answerIndex].isCorrect)
        chooseRight(answerIndex);
    else
        chooseWrong(answerIndex);
}

void ZuvoGameController::chooseRight(int answerIndex) {
    ++questionCount;
    ++questionNumber;
    playClip(animationCorrect, slot(answerIndex));
    showMark(answerIndex, "MarkRight");
    if (progressObject) {
        if (progressTabObject) colourTab({0, 1, 0, 1});
        ++correctAnswers;
    }
    if (Animation* anim = bonusObject ? bonusObject->GetComponent<Animation>() : nullptr) playDefaultClip(*anim, 1);
    if (Player* p = player()) p->scoreCount += bonus;
    playSound(soundSource.get(), soundCorrect);
    ShowResult();
}

void ZuvoGameController::chooseWrong(int answerIndex) {
    playClip(animationWrong, slot(answerIndex));
    showMark(answerIndex, "MarkWrong");
    setInteractable(slot(answerIndex), false);
    if (progressTabObject) colourTab({1, 0, 0, 1});
    bonus *= bonusLoss;
    showBonus();
    ++mistakeCount;
    if (mistakeCount >= maximumMistakes) {
        bonus = 0;
        showBonus();
        if (Player* p = player()) p->lives -= 1;
        ShowResult();
    } else if (playInTurns && numberOfPlayers > 1) {
        ShowResult();  // a wrong answer ends the turn
    }
    playSound(soundSource.get(), soundWrong);
}

void ZuvoGameController::ShowResult() {
    timerRunning = false;
    askingQuestion = false;
    mistakeCount = 0;
    setShown(largerImageCanvas.get(), false);
    setInteractable(questionObject.get(), false);
    if (imageCloseupZoom > 0 && imageObject) RevealImage(1);

    Question* q = question();
    if (!q) return;
    markRightAnswers(*q);
    if (q->followup.empty()) {
        revealAnswers(*q);
        ResetQuestion(0.5f);
    } else {
        followUp(*q);
    }
}

void ZuvoGameController::revealAnswers(const Question& q) {
    for (size_t i = 0; i < shownAnswers(q); ++i)
        if (q.answers[i].isCorrect) sayRevealed(q.answers[i]);
}

// A right answer with a voice is spoken; otherwise a lone player hears the last text again.
void ZuvoGameController::sayRevealed(const Answer& a) {
    if (a.audio) {
        soundPronounceText = a.answer;
        speak(engine(), soundPronounceText);
    } else if (numberOfPlayers == 1) {
        speak(engine(), soundPronounceText);
    }
}

void ZuvoGameController::followUp(const Question& q) {
    GameObject* panel = questionObject.get();
    GameObject* followup = panel ? panel->child("Followup") : nullptr;
    setShown(followup, true);
    showText(followup, q.followup);
    setShown(panel ? panel->child("ButtonContinue") : nullptr, true);
    for (size_t i = 0; i < shownAnswers(q); ++i) {
        const Answer& a = q.answers[i];
        if (a.isCorrect) {
            sayRevealed(a);
            if (a.audio) setShown(panel ? panel->child("AudioImage") : nullptr, true);
            select(eventSystem.get(), slot(i));
        } else {
            setInteractable(slot(i), false);
        }
    }
    // Read aloud after the right answer, as it is shown: a child who cannot read it yet hears it.
    speak(engine(), q.followup);
    awaitingContinue_ = true;
}

// Wrong slots start hiding at once, right ones one after another, half a second each, and then the
// delay passes: two right answers and a delay of 0.5 make 1.5 seconds until the next question.
Routine ZuvoGameController::ResetQuestion(float delay) {
    // The slots' outcome is taken now: the routine keeps its place across its waits.
    std::vector<size_t> right;
    if (Question* q = question()) {
        for (size_t i = 0; i < shownAnswers(*q); ++i) {
            if (q->answers[i].isCorrect)
                right.push_back(i);
            else if (animationHide)
                playClip(animationHide, slot(i), true);
        }
    }
    for (size_t i : right) {
        select(eventSystem.get(), slot(i));
        co_await Seconds{0.5f};
        playClip(animationHide, slot(i));
    }
    co_await Seconds{delay};
    // With three players the turn goes 0, 1, 2 and back to 0.
    if (numberOfPlayers > 0 && playInTurns) {
        ++currentPlayer;
        if (currentPlayer > numberOfPlayers - 1) currentPlayer = 0;
    }
    select(eventSystem.get(), nullptr);
    // Asks nothing if the match ended during the waits, since AskQuestion returns at once when
    // isGameOver is set.
    AskQuestion();
}

void ZuvoGameController::SkipQuestion() {
    // The controller never hides the continue button: a press while no follow-up waits must not start a
    // second chain of questions.
    if (!awaitingContinue_) return;
    awaitingContinue_ = false;
    Player* p = player();
    if (p && p->livesBar && p->lives <= 0) {
        interstitial.offer(questionNumber > 5);  // at game over, only after more than five right answers
        GameOver(0.5f);
        return;
    }
    setShown(questionObject ? questionObject->child("Followup") : nullptr, false);
    ResetQuestion(0.5f);
}

}  // namespace tiga
