// The quiz controller: set-up, the question loop, the clock, scores, lives, players and the two endings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/interstitial.h"
#include "common/scenes.h"
#include "platform/animation.h"
#include "platform/object_ref_type.h"
#include "platform/widgets.h"
#include "quiz/player.h"
#include "quiz/question.h"
#include "quiz/question_document.h"

namespace tiga {

class Fetch;

class ZuvoGameController : public Component {
    TIGA_COMPONENT(ZuvoGameController)
public:
    // ---- settings
    std::vector<Player> players;
    bool playInTurns = true;
    float lives = 3;
    int numberOfPlayers = 4;
    Ref<GameObject> questionObject;
    std::vector<Ref<GameObject>> answerObjects;
    bool randomizeAnswers = true;
    QuestionList questions = std::make_shared<std::vector<Question>>();
    int firstQuestion = 1;
    bool randomizeQuestions = true;
    bool sortQuestions = true;
    int questionsPerGroup = 2;
    int questionLimit = 0;
    int maximumMistakes = 2;
    float bonusLoss = 0.5f;
    float imageCloseupZoom = 0;
    std::string xmlWebAddress;
    float xmlLoadTimeout = 3;
    Ref<GameObject> xmlLoadErrorCanvas;
    Ref<GameObject> bonusObject;
    Ref<GameObject> startCanvas;
    Ref<GameObject> gameOverCanvas;
    Ref<GameObject> victoryCanvas;
    Ref<GameObject> largerImageCanvas;
    std::string mainMenuLevelName = kStartMenuScene;
    AnimationClipRef animationShow, animationHide, animationCorrect, animationWrong, animationQuestion;
    AudioClipRef soundQuestion, soundCorrect, soundWrong, soundTimeUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "GameController";
    std::string interstitialUnitId;  // the publisher's advert unit, from the scene

    // ---- state
    Ref<EventSystem> eventSystem;
    int currentPlayer = 0;
    float livesBarWidth = 128;
    Ref<GameObject> playersObject;
    Ref<GameObject> imageObject, videoObject;
    int currentQuestion = -1;
    bool askingQuestion = false;
    int defaultQuestionsPerGroup = 0;
    int questionCount = 0;
    int questionNumber = 0;
    Ref<GameObject> progressObject, progressTabObject, progressTextObject;
    float progressTabSize = 0;
    int questionLimitCount = 0;
    int correctAnswers = 0;
    int mistakeCount = 0;
    float timeLeft = 10;
    bool timerRunning = false;
    float bonus = 0;
    float highScore = 0;
    Ref<GameObject> timerIcon;
    Ref<Image> timerBar;
    Ref<Text> timerText;
    bool isGameOver = false;
    Ref<GameObject> soundSource;
    std::string soundPronounceText;
    bool keyboardControls = false;
    Ref<GameObject> turnObject;    // "PlayerTurn": whose turn it is, in a match of several players
    Ref<GameObject> timeUpObject;  // "TimeUp": the clock has run out
    Interstitial interstitial;
    XmlRecords xmlRecords;
    // The kept web list: the last list loaded while a web address was set, for the whole process, and
    // the generation of the content folder it was read in (a live reload's refresh makes it stale).
    static inline QuestionList questionsFromWeb = std::make_shared<std::vector<Question>>();
    static inline uint64_t questionsFromWebGeneration = 0;

    // ---- operations for scene controls and other scripts
    void StartGame();
    void ChooseAnswer(int answerIndex);
    void ShowResult();
    void SkipQuestion();
    void SetNumberOfPlayers(float setValue);
    void UpdatePlayers();
    void UpdateScore();
    void UpdateTime();
    void Updatelives();
    Routine GameOver(float delay);
    Routine Victory(float delay);
    void Restart();
    void MainMenu();
    // `xmlPath` holds the document itself. A fault is logged, and `questions` keeps what was read.
    void LoadXml(std::string xmlPath);
    void SetQuestions(QuestionList setValue);
    // The close-up screen on the current question's picture.
    void ShowLargerImage();
    // Reads the last question or answer text given a voice aloud again.
    void pronounce();
    void shareScreenShot();

    // ---- internal steps, public for tests
    void SetQuestionList();
    std::vector<Question>& ShuffleQuestions(std::vector<Question>& list);
    std::vector<Answer>& ShuffleAnswers(std::vector<Answer>& list);
    Routine StartRoutine();
    Routine AskQuestion();
    Routine ResetQuestion(float delay);
    Routine RevealImage(float revealTime);
    Routine CROneStepSharing();
    // The question on screen, or null before the first and after the last.
    Question* question() const;

    void Start() override;
    void Update() override;
    static void describe(TypeBuilder<ZuvoGameController>& t);

private:
    // set-up
    void checkRequiredObjects();
    void makeProgressTabs();
    // question documents
    std::shared_ptr<const Fetch> fetchQuestions();
    bool takeFetchedQuestions(const Fetch& fetch);
    // `address`: the document was fetched from there, and its faults are said as "ADDRESS:LINE: error: ...".
    bool loadDocument(std::string_view text, const std::string& origin, const std::string& address = {});
    bool showLoadError(const std::string& message);
    // the question loop
    void layOutQuestion(Question& q);
    void showPicture(const Question& q);
    void chooseRight(int answerIndex);
    void chooseWrong(int answerIndex);
    void revealAnswers(const Question& q);
    void sayRevealed(const Answer& a);
    void followUp(const Question& q);
    // what a child sees of an answer
    void findFeedbackObjects();
    void clearFeedback();
    void showMark(int answerIndex, const char* mark);
    void markRightAnswers(const Question& q);
    void showTimeUp();
    void announceTurn();
    // the frame tick
    void keyboardMode();
    void scrollProgressStrip(float dt);
    void scrollPlayerPanels(float dt);
    void countScoreUp(float dt);
    void sizeLivesBar(float dt);
    // endings
    void rankPlayers(GameObject& rows, GameObject* result);
    void closeUpVictoryCard(GameObject& screen, GameObject& rows);

    // the quiz's own phrases
    void colourTab(Color colour);
    void showBonus();
    GameObject* slot(size_t i) const;
    Text* slotText(size_t i) const;
    size_t shownAnswers(const Question& q) const;
    Player* player();

    bool awaitingContinue_ = false;   // a follow-up is shown and waits for the continue button
    RectTransform questionTextRect_;  // the question text's rectangle as the scene made it
    bool victoryClosedUp_ = false;    // the victory card has given back the room of the rows left out
};

void registerQuizTypes();

}  // namespace tiga
