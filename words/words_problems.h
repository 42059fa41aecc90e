// What keeps a word scene from playing as its authors meant: one line per finding, "OBJECT: what is
// wrong". Problems stop a level or spoil it; warnings name what the game allows but an author may not
// mean. The game logs the problems when the scene starts; `tiga check` reports both with the file.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class Component;
class GameObject;
class KwilGameController;

struct WordsFindings {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// The objects the controller finds by name in its scene, its list (its own, or those of the list
// scripts on its object), the tile template and whether every entry fits the grid.
WordsFindings wordsControllerFindings(const KwilGameController& controller);
// A list script with no controller on its object.
std::vector<std::string> wordsListProblems(const Component& list);
// Both, for every word controller and list script of a scene.
std::vector<std::string> wordsSceneProblems(const GameObject& root);
std::vector<std::string> wordsSceneWarnings(const GameObject& root);

}  // namespace tiga
