// Printing object trees.
#include "app/object_dump.h"

#include <ostream>
#include <string>

#include "app/scenario_commands.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// "#k" after a name that siblings share, so the line shows the path that reaches it.
std::string nameWithIndex(const GameObject& object) {
    // The placeholder is only for printing; the comparison with the siblings below uses the real
    // name, so several unnamed objects get their index too.
    std::string name = object.name.empty() ? "(unnamed)" : object.name;
    GameObject* parent = object.parent();
    if (!parent) return name;
    int sharing = 0;
    // The object counts itself, so 1 means the name is unique. The number shown is the place among
    // all siblings, not among those sharing the name.
    for (auto& sibling : parent->children()) sharing += sibling->name == object.name;
    return sharing > 1 ? name + " #" + std::to_string(object.siblingIndex()) : name;
}

// An Image without a sprite shows just its type name, as do components of other types.
std::string componentLine(const Component& c) {
    std::string out = c.type().name;
    if (!c.enabled()) out += " (off)";
    if (auto* text = dynamic_cast<const Text*>(&c)) out += " " + inQuotes(text->text);
    if (auto* mesh = dynamic_cast<const TextMesh*>(&c)) out += " " + inQuotes(mesh->text);
    if (auto* image = dynamic_cast<const Image*>(&c); image && image->sprite) out += " " + image->sprite->name;
    return out;
}

}  // namespace

void dumpObject(const GameObject& object, std::ostream& out, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << nameWithIndex(object);
    // This is the object's own flag: a child of a hidden object is printed without the mark unless
    // it is switched off itself.
    if (!object.activeSelf()) out << " (hidden)";
    std::string parts;
    for (auto& c : object.components()) parts += (parts.empty() ? "" : ", ") + componentLine(*c);
    if (!parts.empty()) out << ": " << parts;
    out << '\n';
    for (auto& child : object.children()) dumpObject(*child, out, depth + 1);
}

// The two roots are not printed themselves. Kept objects start at depth 1 to sit under their
// heading, which is left out when there are none.
void dumpScene(Engine& engine, std::ostream& out) {
    for (auto& child : engine.sceneRoot().children()) dumpObject(*child, out);
    if (engine.keptRoot().childCount() == 0) return;
    out << "(kept across scene loads)\n";
    for (auto& child : engine.keptRoot().children()) dumpObject(*child, out, 1);
}

}  // namespace tiga
