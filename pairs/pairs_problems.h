// What keeps a pairs scene from playing as its authors meant: one line per fault, "OBJECT: what is
// wrong". The game logs them when the scene starts; `tiga check` reports them with the file.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class Component;
class GameObject;
class YemoGameController;

// The controller's objects, its lists (its own, or those of the list scripts on its object) and its
// template button.
std::vector<std::string> controllerProblems(const YemoGameController& controller);
// A list script with no controller on its object.
std::vector<std::string> listProblems(const Component& list);
// Both, for every pairs controller and list script of a scene.
std::vector<std::string> pairsSceneProblems(const GameObject& root);

}  // namespace tiga
