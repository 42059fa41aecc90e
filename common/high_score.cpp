// Reading and storing a level's high score.
#include "common/high_score.h"

#include "platform/engine.h"

namespace tiga {

// Builds a preference key from the active scene's name, reads the float kept under it and replaces
// that only with a better score.
std::string highScoreKeyOf(std::string scene) {
    scene.append("HighScore");
    return scene;
}

std::string highScoreKey(const Engine& engine) { return highScoreKeyOf(engine.activeSceneName()); }

float readHighScore(Engine& engine) { return engine.prefs().GetFloat(highScoreKey(engine), 0); }

bool storeHighScore(Engine& engine, float& highScore, float score) {
    // Negated so that a NaN on either side returns false too, which `score <= highScore` would let
    // through.
    if (!(score > highScore)) return false;
    highScore = score;
    engine.prefs().SetFloat(highScoreKey(engine), highScore);
    return true;
}

}  // namespace tiga
