// Finding what is missing in a quiz scene.
#include "quiz/quiz_problems.h"

#include <filesystem>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "quiz/zuvo_category_selector.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

namespace {

// A null question list counts the same as an empty one. The web address is only tested for being
// set; nothing is opened here.
void controllerProblems(const ZuvoGameController& quiz, std::vector<std::string>& found) {
    bool listed = quiz.questions && !quiz.questions->empty();
    if (listed || !quiz.xmlWebAddress.empty()) return;
    found.push_back(quiz.gameObject().path() +
                    ": ZuvoGameController has no questions to ask: fill its questions or name a question document in "
                    "xmlWebAddress (without, the level is won at once with 0 points)");
}

// Without an engine there is no content folder to look in, so the answer is false and the caller
// reports the document as missing.
bool documentExists(const GameObject& on, const std::string& path) {
    Engine* engine = on.engine();
    // This test has to come before the join below: joining an absolute path with `/` would discard
    // the content folder.
    if (!engine || !Resources::isInside(path)) return false;
    // With an error code passed in, a file system failure gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(engine->resources().contentDir() / path, error);
}

// Adds at most one finding per category: the first test needs a named document, the second needs
// none. A named document that is missing is reported even when the question list is filled.
void categoryProblems(const Category& category, const std::string& where, std::vector<std::string>& found) {
    const std::string& doc = category.questionDocument;
    std::string name = category.gameObject().path();
    if (!doc.empty() && !documentExists(category.gameObject(), doc))
        found.push_back(where + "the category " + name + " names the question document \"" + doc +
                        "\", which is not a file inside the content folder");
    bool listed = category.questions && !category.questions->empty();
    if (doc.empty() && !listed)
        found.push_back(where + "the category " + name +
                        " has no questions: fill its questions or name a questionDocument (without, its match is won at once)");
}

void wheelProblems(const ZuvoCategorySelector& wheel, std::vector<std::string>& found) {
    std::string where = wheel.gameObject().path() + ": ";
    if (wheel.categories.empty()) {
        found.push_back(where + "ZuvoCategorySelector has no categories: the wheel has nothing to offer");
        return;
    }
    // Entries are numbered from 0, so an unset second entry is reported as "categories.1".
    for (size_t i = 0; i < wheel.categories.size(); ++i) {
        if (const Category* c = wheel.categories[i].get())
            categoryProblems(*c, where, found);
        else
            found.push_back(where + "ZuvoCategorySelector.categories." + std::to_string(i) + " names no category");
    }
}

void wheelWarnings(const ZuvoCategorySelector& wheel, const GameObject& root, std::vector<std::string>& found) {
    std::string where = wheel.gameObject().path() + ": ";
    int n = static_cast<int>(wheel.categories.size());
    // An empty wheel is left to wheelProblems. With 3 categories and categoriesToVictory at 5 this
    // warns, and the wheel's Start lowers the 5 to 3.
    if (n > 0 && wheel.categoriesToVictory > n)
        found.push_back(where + "ZuvoCategorySelector.categoriesToVictory is " + std::to_string(wheel.categoriesToVictory) +
                        " but only " + std::to_string(n) + " categories are set: the game is won after the last one");
    // Until the last category the controller's victory has to bring the wheel back.
    for (const ZuvoGameController* quiz : root.GetComponentsInChildren<ZuvoGameController>(true)) {
        // With a single category, StartGame already gives the controller the wheel's own victory
        // canvas, so no return is needed. A controller with no victory canvas at all is reported
        // too.
        if (n <= 1 || quiz->victoryCanvas.get() == &wheel.gameObject()) continue;
        found.push_back(quiz->gameObject().path() + ": ZuvoGameController.victoryCanvas is not the wheel's screen " +
                        wheel.gameObject().path() + ": after the first category the wheel does not come back");
    }
}

}  // namespace

std::vector<std::string> quizSceneProblems(const GameObject& root) {
    std::vector<std::string> found;
    auto wheels = root.GetComponentsInChildren<ZuvoCategorySelector>(true);
    // With a wheel, the controller's list is whatever category it hands over.
    if (wheels.empty())
        for (const ZuvoGameController* quiz : root.GetComponentsInChildren<ZuvoGameController>(true))
            controllerProblems(*quiz, found);
    // Runs zero times without a wheel, so one result never mixes controller findings with wheel
    // findings.
    for (const ZuvoCategorySelector* wheel : wheels) wheelProblems(*wheel, found);
    return found;
}

// Each wheel is compared with every controller under the root. With two wheels of several
// categories each, one controller can match only one of them and is reported for the other.
std::vector<std::string> quizSceneWarnings(const GameObject& root) {
    std::vector<std::string> found;
    for (const ZuvoCategorySelector* wheel : root.GetComponentsInChildren<ZuvoCategorySelector>(true))
        wheelWarnings(*wheel, root, found);
    return found;
}

}  // namespace tiga
