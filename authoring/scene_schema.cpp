// The scene files' schema: what platform/scene_file.cpp reads, with each component's fields as their
// value types describe themselves.
#include "authoring/scene_schema.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/type_info.h"

namespace tiga {

namespace {

// The structural defs' names hold a '.', which no component type or record def name has.
const std::string kObject = "scene.object";
const std::string kComponent = "scene.component";
const std::string kSet = "scene.set";

// A reference instead of a copy of the def. This is what lets an object's children be objects
// again without the schema growing endlessly.
Json ref(const std::string& def) { return {{"$ref", SchemaDefs::pointer(def)}}; }

// Puts a backslash before the characters that mean something in a regular expression, so that a
// name matches only itself. Unescaped, the dot in "a.b" would match "axb" too.
std::string regexEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// A component type's fields, with the values a fresh component has as their defaults.
Json componentDef(const TypeInfo& type, SchemaDefs& defs) {
    // The defaults are read from a real component made for this purpose, so they follow the C++
    // initial values without a second list to keep in step.
    std::unique_ptr<Component> fresh = type.create();
    Json properties = {
        {"type", {{"const", type.name}}},
        {"enabled", {{"type", "boolean"}, {"default", fresh->enabled()}, {"description", "false switches the component off"}}},
    };
    for (auto& f : type.fields.fields) {
        // State fields get no property, and additionalProperties is false below, so an editor
        // flags one written in a scene file, just as it flags a misspelled name.
        if (f.state) continue;
        Json field = f.type->schema(defs);
        field["default"] = f.type->write(type.fieldOf(*fresh, f));
        properties[f.name] = std::move(field);
    }
    return {{"type", "object"},
            {"description", "a " + type.name + " component: " + type.fields.names()},
            {"properties", properties},
            {"additionalProperties", false}};
}

// "set" keys are field paths; those that end at a component's field get its schema. An object's own
// properties (Path.active) are typed unless a component has a field of that name with another type.
Json setDef(const std::vector<const TypeInfo*>& types, SchemaDefs& defs) {
    std::map<std::string, Json> patterns;
    std::map<std::string, std::vector<Json>> byFieldName;
    for (const TypeInfo* type : types)
        for (auto& f : type->fields.fields) {
            if (f.state) continue;
            Json schema = f.type->schema(defs);
            byFieldName[f.name].push_back(schema);
            // For type Text and field text the pattern is (^|/)Text\.text$, which matches
            // "Canvas/Title/Text.text" but not "Canvas/MyText.text". The schema is moved here, so
            // the copy for byFieldName has to be taken first.
            patterns["(^|/)" + regexEscape(type->name) + "\\." + regexEscape(f.name) + "$"] = std::move(schema);
        }
    std::vector<std::pair<std::string, Json>> properties = {
        {"active", valueType<bool>().schema(defs)},
        {"name", valueType<std::string>().schema(defs)},
        {"tag", valueType<std::string>().schema(defs)},
        {"rect", valueType<RectTransform>().schema(defs)},
    };
    // JSON Schema applies each pattern that matches a key, not just the first. The general pattern
    // for "name" also matches "Path/Component.name", so a component field "name" of another type
    // could satisfy both schemas with no value. The general pattern is dropped then; an equal
    // schema does no harm.
    for (auto& [name, schema] : properties) {
        bool clash = false;
        for (auto& other : byFieldName[name]) clash = clash || other != schema;
        // One step after the last '/': "Canvas/Title.active", not a record's "players.0.name".
        if (!clash) patterns["(^|/)[^/.]+\\." + name + "$"] = schema;
    }
    Json patternProperties = Json::object();
    for (auto& [key, schema] : patterns) patternProperties[key] = std::move(schema);
    // additionalProperties is not restricted here. A key that goes on into a record or a list,
    // such as "Component.players.0.name", matches none of the patterns and is accepted without a
    // type check.
    return {{"type", "object"},
            {"description",
             "values by field path: \"Path/To/Object/Component.field\" (on into records and lists with dots), "
             "or an object's own \"Path.active\", \"Path.name\", \"Path.tag\", \"Path.rect\""},
            {"patternProperties", patternProperties}};
}

Json objectDef(SchemaDefs& defs) {
    Json properties = {
        {"name", {{"type", "string"}, {"description", "the object's name, the step of its path"}}},
        {"like", {{"type", "string"}, {"description", "start as a copy of this object of a base scene (its object path)"}}},
        {"tag", {{"type", "string"}, {"description", "a word that scripts find the object by"}}},
        {"active", {{"type", "boolean"}, {"default", true}, {"description", "false hides the object and everything under it"}}},
        {"rect", valueType<RectTransform>().schema(defs)},
        {"components", {{"type", "array"}, {"items", ref(kComponent)}}},
        {"children", {{"type", "array"}, {"items", ref(kObject)}}},
        {"set", ref(kSet)},
    };
    // Set on this object's own reference, beside its "$ref", which draft 2020-12 allows. The
    // shared def keeps its general description, and the scene's top-level "set" gets a different
    // one.
    properties["set"]["description"] = "fields of the copy, by paths from the copy itself (only with \"like\")";
    return {{"type", "object"},
            {"description", "an object {\"name\", \"like\", \"tag\", \"active\", \"rect\", \"components\", \"children\", \"set\"}"},
            {"properties", properties},
            {"dependentRequired", {{"set", Json::array({"like"})}}},
            {"additionalProperties", false}};
}

// Chooses the def by the value of "type": a chain of if/then pairs, one for each component type,
// under "allOf". The "enum" limits the type's name, and the chosen def then checks the fields.
Json componentSchema(const std::vector<const TypeInfo*>& types) {
    Json names = Json::array();
    Json cases = Json::array();
    for (const TypeInfo* type : types) {
        names.push_back(type->name);
        // "required" belongs in the condition. "properties" alone also holds for an object without
        // a "type", and then each branch would apply to it at once.
        cases.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}, {"required", Json::array({"type"})}}},
                         {"then", ref(type->name)}});
    }
    return {{"type", "object"},
            {"description", "a component {\"type\": T, field: value, ...}"},
            {"required", Json::array({"type"})},
            {"properties", {{"type", {{"type", "string"}, {"enum", names}, {"description", "the component's type"}}},
                            {"enabled", {{"type", "boolean"}}}}},
            {"allOf", cases}};
}

}  // namespace

// Works in passes over one SchemaDefs: names and operations first, then the component defs, then
// the structural defs, and the collected defs last.
Json sceneSchema(const TypeRegistry& registry) {
    std::vector<const TypeInfo*> types = registry.all();
    SchemaDefs defs;
    // A set, because several types may have an operation of the same name; it also gives the names
    // a fixed, sorted order.
    std::set<std::string> operations;
    for (const TypeInfo* type : types) {
        defs.reserve(type->name);
        for (auto& op : type->operations) operations.insert(op.name);
    }
    // Filled in before the first field schema is made, because those schemas are built with `defs`
    // at hand.
    defs.operations.assign(operations.begin(), operations.end());
    // The names are reserved before the defs are built, since the defs refer to one another: an
    // object to components, to "set" and to itself.
    for (const std::string& name : {kObject, kComponent, kSet}) defs.reserve(name);

    for (const TypeInfo* type : types) defs.put(type->name, componentDef(*type, defs));
    defs.put(kObject, objectDef(defs));
    defs.put(kComponent, componentSchema(types));
    defs.put(kSet, setDef(types, defs));

    Json objects = {{"type", "array"}, {"items", ref(kObject)}};
    Json properties = {
        {"$schema", {{"type", "string"}, {"description", "where the editor finds this schema; the game ignores it"}}},
        {"extends", {{"type", "string"}, {"description", "the name of a scene file under scenes/ to start from, like \"bases/quiz\""}}},
        {"set", ref(kSet)},
        {"add",
         {{"type", "object"},
          {"description", "objects added as children of inherited objects, by the parent's object path"},
          {"additionalProperties", objects}}},
        {"objects", objects},
    };
    // "objects" and the lists under "add" were made from the same Json value, but each holds its
    // own copy, so this description appears on the root list only.
    properties["objects"]["description"] = "root objects, after the inherited ones";
    properties["set"]["description"] = "fields of inherited objects, by field path";

    // Collected after the last put(), so that the defs added while the fields were being described
    // are in it too.
    Json allDefs = Json::object();
    for (auto& [name, schema] : defs.all()) allDefs[name] = schema;
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"$id", "tiga-scene.schema.json"},
            {"title", "Tiga scene file"},
            {"description", "A scene of content/scenes/ (docs/scene-files.md); made by `tiga schema` from the component types."},
            {"type", "object"},
            {"properties", properties},
            {"additionalProperties", false},
            {"$defs", allDefs}};
}

}  // namespace tiga
