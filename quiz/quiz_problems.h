// What keeps a quiz scene from playing as its authors meant: one line per finding, "OBJECT: what is
// wrong". `tiga check` reports them with the file.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class GameObject;

// A controller with nothing to ask: an empty list, no question document and no category wheel to hand
// it one.
std::vector<std::string> quizSceneProblems(const GameObject& root);

}  // namespace tiga
