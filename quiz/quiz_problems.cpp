// Finding what is missing in a quiz scene.
#include "quiz/quiz_problems.h"

#include "platform/game_object.h"
#include "quiz/zuvo_game_controller.h"

namespace tiga {

std::vector<std::string> quizSceneProblems(const GameObject& root) {
    std::vector<std::string> found;
    for (const ZuvoGameController* quiz : root.GetComponentsInChildren<ZuvoGameController>(true)) {
        bool listed = quiz->questions && !quiz->questions->empty();
        if (listed || !quiz->xmlWebAddress.empty()) continue;
        found.push_back(quiz->gameObject().path() +
                        ": ZuvoGameController has no questions to ask: fill its questions or name a question "
                        "document in xmlWebAddress (without, the level is won at once with 0 points)");
    }
    return found;
}

}  // namespace tiga
