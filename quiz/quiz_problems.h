// What keeps a quiz scene from playing as its authors meant: one line per finding, "OBJECT: what is
// wrong". `tiga check` reports them with the file.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class GameObject;

// A controller with nothing to ask (an empty list, no question document and no category wheel to hand
// it one); a wheel without categories, a category without questions or with a document that is not there.
std::vector<std::string> quizSceneProblems(const GameObject& root);
// A wheel asked to win after more categories than it has; a controller whose victory does not bring
// the wheel back.
std::vector<std::string> quizSceneWarnings(const GameObject& root);

}  // namespace tiga
