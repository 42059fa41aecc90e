// Building scenes from their files: extends, set, add, objects, components and their fields.
#include "platform/scene_file.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/json_error.h"
#include "platform/json_place.h"

namespace tiga {

// `error` is written only on failure and not cleared on success, so pass in an empty string and
// test that afterwards. The returned value cannot tell the two apart: a failure gives null, and so
// does the valid text "null".
Json parseJsonWithComments(const std::string& text, std::string& error) {
    TextPlace place;
    Json json = parseJsonWithComments(text, error, place);
    // An error that comes without a place, such as a number out of range, keeps its bare message.
    if (place.line > 0) error = "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + error;
    return json;
}

Json parseJsonWithComments(const std::string& text, std::string& error, TextPlace& place) {
    // Depth is measured on the raw text before the parser runs, so no value nested deeper than the
    // limit is ever built or walked by the code that reads scenes.
    if (std::optional<size_t> deep = jsonTooDeepAt(text)) {
        place = placeOfOffset(text, *deep);
        error = "lists and objects nested more than " + std::to_string(kJsonDepthLimit) + " levels deep";
        return nullptr;
    }
    try {
        // The arguments after the text are: no callback, throw on bad input, and skip comments.
        // The handlers below rely on the throwing.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        place = placeOfOffset(text, e.byte > 0 ? e.byte - 1 : 0);
        // The place is said already: of the library's "parse error at line 1, column 5: REASON", the reason.
        std::string what = jsonErrorText(e);
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        error = "not valid JSON (" + what + ")";
        return nullptr;
    } catch (const Json::exception& e) {
        // A number too large for a double, for one.
        error = "not valid JSON (" + jsonErrorText(e) + ")";
        // `place` stays as the caller passed it, since this kind of exception carries no byte
        // offset.
        return nullptr;
    }
}

// Empty means the file may be read. That includes a file whose size cannot be had: the read that
// follows has to deal with it. The limit itself is allowed, so a file one byte larger is the first
// one refused, reported as 1 over.
std::string jsonFileTooLarge(const std::filesystem::path& file) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size <= kJsonFileLimit) return {};
    return "the file is " + std::to_string(size) + " bytes, " + std::to_string(size - kJsonFileLimit) +
           " over the limit of 16 MiB (" + std::to_string(kJsonFileLimit) + " bytes); it is not read";
}

Json readJsonWithComments(const std::filesystem::path& file, std::string& error) {
    // The size is asked of the file system first, so that an oversized file is never loaded into
    // memory.
    if (std::string tooLarge = jsonFileTooLarge(file); !tooLarge.empty()) {
        error = tooLarge;
        return {};
    }
    return parseJsonWithComments(readTextFile(file), error);
}

namespace {

// "Panel/Text.text" -> the object "Panel" and "Text.text"; "Panel.active" -> "" and "Panel.active".
void splitKey(const std::string& key, std::string& objectPath, std::string& rest) {
    // The last slash decides: "A/B/Text.text" gives "A/B" and "Text.text". Without a slash the
    // whole key is the rest, and the object path is empty.
    size_t slash = key.rfind('/');
    objectPath = slash == std::string::npos ? "" : key.substr(0, slash);
    rest = slash == std::string::npos ? key : key.substr(slash + 1);
}

const ValueType& rectType() { return valueType<RectTransform>(); }

// "Panel/Text.text.x" -> the Text of "Panel", and "text.x" after it; no component when the part before the
// first dot names none ("Panel.active", "Panel/Text" alone).
struct ComponentPart {
    // Also null when the object path finds nothing. `tail` is filled as soon as the key has a dot,
    // whether or not a component was found, so test this pointer and not the tail.
    Component* component = nullptr;
    std::string tail;  // what follows the component's dot
};

ComponentPart componentPartOf(GameObject& root, const std::string& key) {
    std::string objectPath, rest;
    splitKey(key, objectPath, rest);
    ComponentPart part;
    // The first dot ends the component's name; later dots belong to the path inside the field.
    // "Text.text.x" looks for the component "Text" and leaves "text.x".
    size_t dot = rest.find('.');
    if (dot == std::string::npos) return part;
    part.tail = rest.substr(dot + 1);
    // An empty object path is `root` itself: a copy's own "set" reaches its own components.
    GameObject* owner = objectPath.empty() ? &root : root.child(objectPath);
    if (owner) part.component = owner->GetComponent(rest.substr(0, dot));
    return part;
}

}  // namespace

// Only the field itself is looked up, so a key that reaches into a state field counts as well: for
// "Mover.speed.x" the tail is "speed.x" and the field "speed". Null covers an ordinary field, an
// unknown one and a missing component alike; memberByPath() tells those apart.
const FieldInfo* stateFieldByPath(GameObject& root, const std::string& key) {
    ComponentPart part = componentPartOf(root, key);
    if (!part.component) return nullptr;
    const FieldInfo* f = part.component->type().fields.find(part.tail.substr(0, part.tail.find('.')));
    return f && f->state ? f : nullptr;
}

// Finds the address and type of what a key names, first as a component's field and then as an
// object's property. On failure the returned type is null and `problem` holds the words for what
// was expected, phrased to fit the "expected" half of setByPath()'s message. The address points
// into the live object, so it must not outlive it.
ValueType::Member memberByPath(GameObject& root, const std::string& key, std::string& problem) {
    std::string objectPath, rest;
    splitKey(key, objectPath, rest);
    size_t dot = rest.find('.');
    if (dot == std::string::npos) {
        problem = "a path like Object/Component.field or Object.property";
        return {};
    }
    std::string head = rest.substr(0, dot), tail = rest.substr(dot + 1);
    // A component comes before a child of the same name: "A/B.name" is a field of component B on A
    // if A has one, and only otherwise the name of the object "A/B".
    if (Component* c = componentPartOf(root, key).component) {
        size_t fdot = tail.find('.');
        std::string fieldName = tail.substr(0, fdot);
        const FieldInfo* f = c->type().fields.find(fieldName);
        if (!f) {
            problem = "a field of " + head + " (" + c->type().fields.names() + ")";
            return {};
        }
        ValueType::Member m{c->type().fieldOf(*c, *f), f->type};
        // "Text.text.x" arrives here as the field "text" with "x" left to follow. Without a second
        // dot the field itself is the result.
        if (fdot != std::string::npos) m = followPath(m, tail.substr(fdot + 1));
        if (!m.type) problem = "a part of " + head + "." + fieldName + " named \"" + tail.substr(fdot + 1) + "\"";
        return m;
    }
    // Not a component of the object before the last '/': an object and one of its properties.
    std::string target = objectPath.empty() ? head : objectPath + "/" + head;
    GameObject* object = root.child(target);
    if (!object) {
        problem = "an object path from the scene root (\"" + target + "\" names nothing)";
        return {};
    }
    size_t pdot = tail.find('.');
    std::string prop = tail.substr(0, pdot);
    ValueType::Member m;
    // "active" gives no member here although the message below lists it: it is changed through
    // SetActive() and not by writing to an address, so setByPath() takes it before calling this
    // function.
    if (prop == "name") m = {&object->name, &valueType<std::string>()};
    if (prop == "tag") m = {&object->tag, &valueType<std::string>()};
    if (prop == "rect") m = {&object->rect, &rectType()};
    if (!m.type) {
        problem = "a component of " + target + " or one of its properties (name, tag, active, rect)";
        return {};
    }
    if (pdot != std::string::npos) m = followPath(m, tail.substr(pdot + 1));
    if (!m.type) problem = "a part of " + prop + " named \"" + tail.substr(pdot + 1) + "\"";
    return m;
}

void setByPath(GameObject& root, const std::string& key, const Json& value, ReadContext& ctx) {
    std::string objectPath, rest;
    splitKey(key, objectPath, rest);
    // ".active" is 7 characters, and the strict comparison asks for at least one more in front as
    // the object's name. "Panel.active" has 12, which leaves the first 5, "Panel".
    if (rest.size() > 7 && rest.compare(rest.size() - 7, 7, ".active") == 0) {
        std::string target = objectPath.empty() ? rest.substr(0, rest.size() - 7) : objectPath + "/" + rest.substr(0, rest.size() - 7);
        GameObject* object = root.child(target);
        if (object && !object->GetComponent(rest.substr(0, rest.size() - 7))) {
            if (!value.is_boolean()) return ctx.expected("true or false", value);
            object->SetActive(value.get<bool>());
            return;
        }
    }
    std::string problem;
    ValueType::Member m = memberByPath(root, key, problem);
    if (!m.type) return ctx.expectedAt(ctx.path(), problem, "\"" + key + "\"");
    // The value is read straight into the object, and anything wrong with it is reported through
    // `ctx` under the current key.
    m.type->read(m.ptr, value, ctx);
}

namespace {

// Builds one scene, bases included, into a single root. build() calls itself for "extends", so the
// levels share `errors_` and `chain_`, while `fresh_` starts over for each file once its base is
// done. `errors_` is never cleared, so use a new builder for each scene.
class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine) : engine_(engine) {}

    // The steps run in a fixed order whatever the order of keys in the file: base, "objects",
    // "add", links, "set". Each may name what the earlier ones made. False means this file or a
    // base of it was refused; `root` may then be partly filled and is for the caller to drop.
    bool build(GameObject& root, const std::string& name) {
        std::string rel = "scenes/" + name + ".json";
        const std::filesystem::path* file = engine_.resources().fileOf("scenes/" + name, {".json"});
        if (!file) {
            errors_.push_back(formatDiagnostic(rel, {}, Severity::Error, "no such scene file"));
            return false;
        }
        if (std::string tooLarge = jsonFileTooLarge(*file); !tooLarge.empty()) {
            errors_.push_back(formatDiagnostic(rel, {}, Severity::Error, tooLarge));
            return false;
        }
        std::string text = readTextFile(*file), parseError;
        TextPlace place;
        Json json = parseJsonWithComments(text, parseError, place);
        // The message decides and not the value, because a failed parse returns null just as a
        // file holding only null does.
        if (!parseError.empty()) {
            errors_.push_back(formatDiagnostic(rel, place, Severity::Error, parseError));
            return false;
        }
        ReadContext ctx(rel, &engine_.resources(), [&root](std::string_view p) { return root.child(p); }, true);
        // The text is moved away here, so parsing has to come before this and nothing below may
        // use `text`.
        ctx.setSource(std::move(text));
        if (!json.is_object()) {
            ctx.expected("an object with \"extends\", \"set\", \"add\" and \"objects\"", json);
            return finish(ctx);
        }
        // "$schema" names the schema an author's editor checks the file with: the game has no use for it.
        for (auto& [key, v] : json.items())
            if (key != "extends" && key != "set" && key != "objects" && key != "add" && key != "$schema") {
                auto scope = ctx.at(key);
                ctx.error("unknown key; expected \"extends\", \"set\", \"add\" or \"objects\"");
            }
        if (json.contains("extends")) {
            auto scope = ctx.at("extends");
            const Json& base = json["extends"];
            const char* wanted = "the name of a scene file under scenes/, like \"bases/quiz\"";
            if (!base.is_string()) {
                ctx.expected(wanted, base);
            } else if (!engine_.resources().fileOf("scenes/" + base.get<std::string>(), {".json"})) {
                ctx.expectedAt(ctx.path(), wanted, "\"" + base.get<std::string>() + "\", which names nothing");
            } else if (!extendable(name, base.get<std::string>(), ctx)) {
                return finish(ctx, false);
            } else {
                // A base that is refused has said why in the same list: nothing to add here.
                chain_.push_back(name);
                // The base fills the same `root` first, so this file's objects, additions and
                // settings land on top of it. The name is on the chain only during this call and
                // comes off whether it succeeds or not.
                bool ok = build(root, base.get<std::string>());
                chain_.pop_back();
                if (!ok) return finish(ctx, false);
            }
        }
        // What this file makes is its own; a base's objects were finished before it.
        fresh_.clear();
        currentRoot_ = &root;
        if (json.contains("objects")) {
            auto scope = ctx.at("objects");
            readChildren(root, json["objects"], ctx);
        }
        if (json.contains("add")) {
            auto scope = ctx.at("add");
            const Json& add = json["add"];
            if (!add.is_object()) ctx.expected("an object of lists of objects by parent path", add);
            else
                for (auto& [parentPath, list] : add.items()) {
                    auto inner = ctx.at(parentPath);
                    // The parent is looked up when its turn comes, so it may be an object of the
                    // base, one from "objects", or one that an earlier entry of "add" has just
                    // made.
                    GameObject* parent = root.child(parentPath);
                    if (!parent) ctx.expectedAt(ctx.path(), "an object path from the scene root", "\"" + parentPath + "\", which names nothing");
                    else readChildren(*parent, list, ctx);
                }
        }
        // Links of the objects first: "set" may replace values that hold them.
        ctx.resolveLinks();
        // Applied last, so a key can reach objects of the base as well as those made by "objects"
        // and "add" above.
        if (json.contains("set")) {
            auto scope = ctx.at("set");
            const Json& set = json["set"];
            if (!set.is_object()) ctx.expected("an object of values by field path", set);
            else
                for (auto& [key, v] : set.items()) {
                    auto inner = ctx.at(key);
                    setSetting(root, key, v, ctx);
                }
        }
        // finish() resolves links a second time, for those that the values of "set" brought in
        // after the first pass.
        return finish(ctx);
    }

    std::vector<std::string> errors_;

private:
    // A scene that `name` may extend: not itself, nor one that extends it on the way down.
    bool extendable(const std::string& name, const std::string& base, ReadContext& ctx) {
        if (base == name) {
            ctx.error("a scene cannot extend itself");
            return false;
        }
        // The chain holds the scenes above `name` but not `name` itself, hence the separate test
        // before this. If "a" extends "b" and "b" extends "a", reading "b" finds "a" on the chain
        // and reports "a -> b -> a".
        if (std::find(chain_.begin(), chain_.end(), base) == chain_.end()) return true;
        std::string cycle;
        for (auto& c : chain_) cycle += c + " -> ";
        ctx.error("expected a scene that does not extend back, found the cycle " + cycle + name + " -> " + base);
        return false;
    }

    // Ends a file on each path that has a context: its messages join the shared list, after those
    // of its base. With `resolve` false the file was given up halfway, so its links are left alone
    // and the result is false even if this context holds no refusing error, as when only the base
    // was refused.
    bool finish(ReadContext& ctx, bool resolve = true) {
        if (resolve) ctx.resolveLinks();
        errors_.insert(errors_.end(), ctx.errors().begin(), ctx.errors().end());
        return resolve && !ctx.refuses();
    }

    // A "set" key as setByPath reads it, unless it names a script's state: that is an error at the key and
    // its value is left out, but the rest of the scene is built.
    void setSetting(GameObject& root, const std::string& key, const Json& value, ReadContext& ctx) {
        // Tested before setByPath(), which would find the state field like any other and write to
        // it.
        if (const FieldInfo* state = stateFieldByPath(root, key)) {
            // Looked up again only to name the component's type. The component cannot be null
            // here, since a state field was found on it.
            ComponentPart part = componentPartOf(root, key);
            return ctx.ignored(stateMessage(state->name, part.component->type()));
        }
        setByPath(root, key, value, ctx);
    }

    void readChildren(GameObject& parent, const Json& list, ReadContext& ctx) {
        if (!list.is_array()) return ctx.expected("a list of objects", list);
        for (size_t i = 0; i < list.size(); ++i) {
            auto scope = ctx.at(i);
            // A bad entry is reported inside readObject() and skipped; the other entries of the
            // list are still read.
            readObject(parent, list[i], ctx);
        }
    }

    void readObject(GameObject& parent, const Json& json, ReadContext& ctx) {
        if (!json.is_object())
            return ctx.expected("an object {\"name\", \"like\", \"tag\", \"active\", \"rect\", \"components\", \"children\", \"set\"}", json);
        // Stays the name of an object without a "name", or with one that is not a text. It is
        // settled ahead of the other keys because AddChild() needs it.
        std::string name = "GameObject";
        if (json.contains("name")) {
            auto scope = ctx.at("name");
            if (json["name"].is_string()) name = json["name"].get<std::string>();
            else ctx.expected("a text", json["name"]);
        }
        GameObject* made = json.contains("like") ? copyOf(parent, json["like"], ctx) : nullptr;
        // copyOf() has reported why. The whole entry is dropped, so its other keys and children
        // are neither read nor checked.
        if (json.contains("like") && !made) return;
        GameObject& object = made ? *made : parent.AddChild(name);
        // Only a name given in the file replaces the one the copy came with.
        if (made && json.contains("name")) object.name = name;
        fresh_.insert(&object);
        for (auto& [key, v] : json.items()) {
            auto scope = ctx.at(key);
            if (key == "name" || key == "like") continue;
            // These keys start at the copy and not at the scene root: "Text.text" is a field of
            // the copy's own Text. On an object without "like" this test fails, and "set" ends up
            // as an unknown key below.
            if (key == "set" && made) {
                if (!v.is_object()) {
                    ctx.expected("an object of values by field path from the copy", v);
                    continue;
                }
                for (auto& [field, value] : v.items()) {
                    auto inner = ctx.at(field);
                    setSetting(object, field, value, ctx);
                }
                continue;
            }
            if (key == "tag") {
                if (v.is_string()) object.tag = v.get<std::string>();
                else ctx.expected("a text", v);
            } else if (key == "active") {
                if (v.is_boolean()) object.SetActive(v.get<bool>());
                else ctx.expected("true or false", v);
            } else if (key == "rect") {
                valueType<RectTransform>().read(&object.rect, v, ctx);
            } else if (key == "components") {
                if (!v.is_array()) {
                    ctx.expected("a list of components {\"type\": T, ...}", v);
                    continue;
                }
                for (size_t i = 0; i < v.size(); ++i) {
                    auto inner = ctx.at(i);
                    // Each entry goes through AddComponent(), on a copy too: nothing here looks
                    // for a component the copy brought along. Fields of those are changed with the
                    // copy's "set".
                    readComponent(object, v[i], ctx);
                }
            } else if (key == "children") {
                readChildren(object, v, ctx);
            } else {
                ctx.error(std::string("unknown key; expected \"name\", \"like\", \"tag\", \"active\", \"rect\", \"components\"") +
                          (made ? ", \"children\" or \"set\"" : " or \"children\""));
            }
        }
    }

    // A copy of an object of a base scene, as its last child of `parent`: references inside it point
    // into the copy. Objects of the file being read are not copied: their links are not known yet.
    GameObject* copyOf(GameObject& parent, const Json& like, ReadContext& ctx) {
        auto scope = ctx.at("like");
        const char* wanted = "the object path of an object of a base scene";
        if (!like.is_string()) {
            ctx.expected(wanted, like);
            return nullptr;
        }
        std::string path = like.get<std::string>();
        // The path starts at the scene root and not at `parent`, however deep the entry sits.
        GameObject* original = currentRoot_ ? currentRoot_->child(path) : nullptr;
        if (!original) {
            ctx.expectedAt(ctx.path(), wanted, "\"" + path + "\", which names nothing");
            return nullptr;
        }
        // By now the base's objects are out of `fresh_`, so they pass.
        if (madeInThisFile(*original)) {
            ctx.expectedAt(ctx.path(), wanted, "\"" + path + "\", an object of this file");
            return nullptr;
        }
        return &engine_.Instantiate(*original, parent);
    }

    // Looks through the whole subtree, because a copy takes the children along. If "add" has put a
    // new object under the base's "Panel", then "Panel" itself can no longer be copied by this
    // file.
    bool madeInThisFile(const GameObject& object) const {
        if (fresh_.count(&object)) return true;
        for (auto& child : object.children())
            if (madeInThisFile(*child)) return true;
        return false;
    }

    void readComponent(GameObject& object, const Json& json, ReadContext& ctx) {
        // The order of the tests matters: `json` is const, and indexing a const object with a key
        // it lacks is undefined, so contains() has to come before json["type"].
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            return ctx.expected("a component {\"type\": T, field: value, ...}", json);
        std::string typeName = json["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) {
            auto scope = ctx.at("type");
            return ctx.expectedAt(ctx.path(), "a component type (" + TypeRegistry::global().names() + ")", "\"" + typeName + "\"");
        }
        // Added only once the type is known, so an unknown type leaves the object as it was. A bad
        // field further down is reported, but the component stays and its other fields are still
        // read.
        Component& c = object.AddComponent(*type);
        for (auto& [key, v] : json.items()) {
            if (key == "type") continue;
            auto scope = ctx.at(key);
            // Handled before the field lookup, so "enabled" always means the component's own
            // switch, even for a type that has a field of that name.
            if (key == "enabled") {
                if (v.is_boolean()) c.setEnabled(v.get<bool>());
                else ctx.expected("true or false", v);
                continue;
            }
            const FieldInfo* f = type->fields.find(key);
            if (!f) {
                ctx.error("unknown field of " + typeName + "; expected one of " + type->fields.names());
                continue;
            }
            // The same rule as in setSetting(), for state named directly in a component's entry;
            // the value is not read.
            if (f->state) {
                ctx.error(stateMessage(key, *type));
                continue;
            }
            f->type->read(type->fieldOf(c, *f), v, ctx);
        }
    }

    static std::string stateMessage(const std::string& field, const TypeInfo& type) {
        return "\"" + field + "\" is state of " + type.name + ", which scene files do not set; expected one of " + type.fields.names();
    }

    Engine& engine_;
    // The scenes whose bases are being built right now, outermost first.
    std::vector<std::string> chain_;
    // Not owned. Null until the first file has its base behind it.
    GameObject* currentRoot_ = nullptr;
    std::unordered_set<const GameObject*> fresh_;  // objects made by the file being read
};

}  // namespace

// `errors` is filled on success and on failure, so a scene can come back together with messages.
// Test `root`: it is null when the scene was refused, and whatever had been built by then is
// destroyed on return.
SceneBuildResult buildScene(Engine& engine, const std::string& name) {
    SceneBuildResult result;
    auto root = std::make_unique<GameObject>("", &engine);
    SceneBuilder builder(engine);
    bool ok = builder.build(*root, name);
    result.errors = std::move(builder.errors_);
    // Every refusing error makes build() fail; what is left are pictures and sounds that are not there.
    if (ok) result.root = std::move(root);
    return result;
}

}  // namespace tiga
