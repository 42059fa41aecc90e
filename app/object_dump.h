// Object trees printed for scenario dumps: names, hidden marks, components and what Text components show.
#pragma once

#include <iosfwd>

namespace tiga {

class Engine;
class GameObject;

// The object and everything below it, two spaces deeper per level.
void dumpObject(const GameObject& object, std::ostream& out, int depth = 0);
// Every object of the scene, then the ones kept across scene loads.
void dumpScene(Engine& engine, std::ostream& out);

}  // namespace tiga
