// A level's high score: kept in the preference store under the level scene's name followed by "HighScore".
#pragma once

#include <string>

namespace tiga {

class Engine;

// "CS_GameWord2HighScore" for the scene "CS_GameWord2".
std::string highScoreKeyOf(std::string scene);
// The key of the level playing.
std::string highScoreKey(const Engine& engine);
// The stored high score of the level playing; 0 when none is stored.
float readHighScore(Engine& engine);
// A final `score` strictly greater than `highScore` becomes the high score, held and stored; true then.
bool storeHighScore(Engine& engine, float& highScore, float score);

}  // namespace tiga
