// The two endings of a match, the ranking of the players, the high score, restart and main menu.
#include <algorithm>

#include "common/high_score.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

// Ends a match in one of two ways, each a routine: isGameOver is set before the wait, so Update
// stops the clock meanwhile, and the screen is filled in after the delay. Without its canvas an
// ending stops there, with no high score stored and no sound. A loss shows the loser's score
// alone; a victory can also rank the players, which reorders the shared players list, so anything
// indexed by currentPlayer has to be read first. Restart and MainMenu leave by loading a scene.
Routine ZuvoGameController::GameOver(float delay) {
    isGameOver = true;
    // The player who ran out of lives: the turn passes on during the wait.
    int loser = currentPlayer;
    co_await Seconds{delay};
    if (!gameOverCanvas) co_return;
    GameObject& screen = *gameOverCanvas;
    screen.SetActive(true);
    bool known = loser >= 0 && loser < static_cast<int>(players.size());
    float score = known ? players[loser].score : 0;
    showText(screen.child("ScoreTexts/TextScore"), "SCORE " + numberText(score));
    storeHighScore(engine(), highScore, score);
    showText(screen.child("ScoreTexts/TextHighScore"), "SKOR TERTINGGI " + numberText(highScore));
    playSound(soundSource.get(), soundGameOver);
}

Routine ZuvoGameController::Victory(float delay) {
    isGameOver = true;
    co_await Seconds{delay};
    if (!victoryCanvas) co_return;
    GameObject& screen = *victoryCanvas;
    screen.SetActive(true);
    GameObject* scoreText = screen.child("ScoreTexts/TextScore");
    GameObject* highScoreText = screen.child("ScoreTexts/TextHighScore");
    if (scoreText && highScoreText) {
        // The player whose turn it was, before the ranking reorders the players.
        float score = player() ? player()->score : 0;
        showText(scoreText, "SKOR " + numberText(score));
        storeHighScore(engine(), highScore, score);
        showText(highScoreText, "SKOR TERTINGGI " + numberText(highScore));
    }
    if (GameObject* rows = screen.child("ScoreTexts/Players")) {
        rankPlayers(*rows, screen.child("TextResult"));
        closeUpVictoryCard(screen, *rows);
    }
    showText(screen.child("ScoreTexts/TextProgress"), numberText(correctAnswers) + "/" + numberText(questionLimit));
    playSound(soundSource.get(), soundVictory);
}

// Sorts the players by score (the order stays for a later match), marks the winners and says who won.
void ZuvoGameController::rankPlayers(GameObject& rows, GameObject* result) {
    // Stable, so tied players keep their earlier order: scores 5, 9, 9 for A, B, C become B, C, A.
    // Players sitting out at -1 sink below those with 0 or more, which lets the first entries
    // stand for the participants.
    std::stable_sort(players.begin(), players.end(), [](const Player& a, const Player& b) { return a.score > b.score; });
    int taking = std::min(numberOfPlayers, static_cast<int>(players.size()));
    if (taking <= 0) return;
    int winners = 1;
    // Equal top scores sit together at the front after the sort, so the count is also the index
    // where the winners end.
    for (int i = 1; i < taking; ++i)
        if (players[i].score == players[0].score) ++winners;

    for (int i = 0; i < taking; ++i) {
        GameObject* row = rows.childAt(i);
        if (!row) continue;
        const Player& p = players[i];
        // Icons are only switched off here, so a winner's icon has to be on already; a score of 0
        // or less shows none.
        if (p.score <= 0 || i >= winners)
            if (GameObject* icon = row->child("WinnerIcon")) icon->SetActive(false);
        if (Text* name = row->GetComponent<Text>()) {
            name->text = p.name;
            name->color = p.color;
        }
        showText(row->childAt(0), numberText(p.score));
    }
    for (size_t i = static_cast<size_t>(taking); i < players.size(); ++i)
        if (GameObject* row = rows.childAt(i)) row->SetActive(false);

    std::string sentence;
    if (winners == 1) {
        sentence = players[0].name;
        sentence.append(" wins with ").append(numberText(players[0].score)).append(" points!");
    } else {
        sentence = "It's a draw between ";
        // Runs backwards and leaves index 0 for the end: B and C tied on 9 read "C, and B, each
        // with 9 points!".
        for (int k = winners - 1; k >= 1; --k) sentence.append(players[k].name).append(", ");
        sentence.append("and ").append(players[0].name);
        sentence.append(", each with ").append(numberText(players[0].score)).append(" points!");
    }
    showText(result, sentence);
}

// The rows of the players left out give their room back, so that one player's card has no hole: the
// card ("Panel") loses that height, and its parts above the result sentence and from it down close in
// on each other by it, half from each side, so that the card stays centred. The room of one row is the
// step from the first row to the second. Done once: a later match keeps the card as it is.
void ZuvoGameController::closeUpVictoryCard(GameObject& screen, GameObject& rows) {
    GameObject* result = screen.child("TextResult");
    GameObject* first = rows.childAt(0);
    GameObject* second = rows.childAt(1);
    if (victoryClosedUp_ || !result || !first || !second) return;
    victoryClosedUp_ = true;
    int hidden = 0;
    for (size_t i = 0; i < rows.childCount(); ++i) hidden += rows.childAt(i)->activeSelf() ? 0 : 1;
    float room = static_cast<float>(hidden) * (first->rect.anchoredPosition.y - second->rect.anchoredPosition.y);
    if (room <= 0) return;
    float resultY = result->rect.anchoredPosition.y;
    for (size_t i = 0; i < screen.childCount(); ++i) {
        GameObject& part = *screen.childAt(i);
        if (part.name == "Panel")
            part.rect.sizeDelta.y -= room;
        else
            part.rect.anchoredPosition.y += part.rect.anchoredPosition.y <= resultY ? room / 2 : -room / 2;
    }
}

void ZuvoGameController::Restart() { engine().LoadScene(engine().activeSceneName()); }

void ZuvoGameController::MainMenu() { engine().LoadScene(mainMenuLevelName); }

}  // namespace tiga
