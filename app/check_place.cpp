// The scene file's objects walked by name, as the builder names them.
#include "app/check_place.h"

#include <algorithm>
#include <vector>

#include "platform/json_path.h"
#include "platform/json_place.h"
#include "platform/scene_file.h"

namespace tiga {

namespace {

// Walks a parsed scene file for the keys and indexes that lead to one object's field, then turns
// them into a place in the text. The walk goes through `objects`, `add` and the root `set` in that
// order, building each object's path from the names above it. A match does not end it: a later one
// overwrites `declared` or `found`, so the order of the calls decides which place wins.
// placeOfField() runs one walk and prefers the field's place to the object's.
class PlaceSearch {
public:
    PlaceSearch(const std::string& objectPath, const std::string& field) : objectPath_(objectPath), field_(field) {
        // Splits at the first dot only: "GridLayout.cellSize.x" gives the component "GridLayout"
        // and the member "cellSize.x". A field without a dot, as "rect", leaves both empty, and an
        // empty component_ marks the object's own field from here on.
        size_t dot = field.find('.');
        if (dot != std::string::npos) {
            component_ = field.substr(0, dot);
            member_ = field.substr(dot + 1);
        }
    }

    void top(const Json& json) {
        if (!json.is_object()) return;
        list(json, "objects", "");
        // `add` maps a parent's path to a list of objects, so one named "Title" under the key
        // "Canvas" is matched as "Canvas/Title".
        if (auto add = json.find("add"); add != json.end() && add->is_object()) {
            auto into = path_.at("add");
            for (auto& [parent, objects] : add->items()) {
                auto under = path_.at(parent);
                each(objects, parent);
            }
        }
        // Last, so that a key in the root `set` replaces a place found in the object itself.
        setValues(json, "");
    }

    std::vector<std::string> declared;  // where the object is written
    std::vector<std::string> found;     // where its field is

private:
    void list(const Json& owner, const char* key, const std::string& parentPath) {
        auto items = owner.find(key);
        if (items == owner.end()) return;
        auto into = path_.at(key);
        each(*items, parentPath);
    }

    void each(const Json& objects, const std::string& parentPath) {
        if (!objects.is_array()) return;
        for (size_t i = 0; i < objects.size(); ++i) {
            auto item = path_.at(i);
            object(objects[i], parentPath);
        }
    }

    // A copy keeps its original's name unless it gives one.
    static std::string nameOf(const Json& o) {
        if (auto name = o.find("name"); name != o.end() && name->is_string()) return name->get<std::string>();
        if (auto like = o.find("like"); like != o.end() && like->is_string()) {
            std::string path = like->get<std::string>();
            // "Canvas/Button" gives "Button". Without a slash rfind() returns npos, and npos + 1
            // wraps to 0, which keeps the whole name.
            return path.substr(path.rfind('/') + 1);
        }
        return "GameObject";
    }

    void object(const Json& o, const std::string& parentPath) {
        if (!o.is_object()) return;
        std::string path = parentPath.empty() ? nameOf(o) : parentPath + "/" + nameOf(o);
        if (path == objectPath_) {
            declared = path_.segments();
            if (component_.empty() && o.contains(field_)) at(field_);
            if (auto components = o.find("components"); !component_.empty() && components != o.end() && components->is_array())
                for (size_t i = 0; i < components->size(); ++i) {
                    const Json& c = (*components)[i];
                    // Only the first step of the member is a key of the component: "cellSize.x"
                    // looks for "cellSize" and leaves "x" for at() to follow.
                    const std::string head = member_.substr(0, member_.find('.'));
                    if (!c.is_object() || c.value("type", Json()) != component_ || !c.contains(head)) continue;
                    auto into = path_.at("components");
                    auto item = path_.at(i);
                    at(head, member_.size() > head.size() ? member_.substr(head.size() + 1) : "");
                }
        }
        list(o, "children", path);
        setValues(o, path);
    }

    // Keys from the scene root in the file's "set" ("Canvas/Title/Text.fontSize", "Canvas/Title.rect.size"),
    // from the copy itself in a copy's ("Text.fontSize", "Label/Text.fontSize").
    void setValues(const Json& owner, const std::string& from) {
        auto set = owner.find("set");
        if (set == owner.end() || !set->is_object()) return;
        auto into = path_.at("set");
        const std::string target = objectPath_ + (component_.empty() ? "." : "/") + field_;
        for (auto& [key, value] : set->items()) {
            std::string full = from.empty() ? key : from + "/" + key;
            // The key may go deeper than the field ("Canvas/Title.rect.size" when "rect" is asked
            // for), or set a whole value that holds it, and then the remaining steps are followed
            // inside that value. The added dot keeps a longer name that begins the same from
            // matching.
            if (full == target || full.starts_with(target + ".")) at(key);
            else if (target.starts_with(full + ".")) at(key, target.substr(full.size() + 1));
        }
    }

    // The key, then the steps below its value ("4.firstText": the fifth item's "firstText").
    void at(const std::string& key, const std::string& below = "") {
        // Starts over from where the walk stands, so nothing of an earlier match remains.
        found = path_.segments();
        found.push_back(key);
        for (size_t from = 0; from < below.size();) {
            size_t dot = std::min(below.find('.', from), below.size());
            std::string step = below.substr(from, dot - from);
            bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
            found.push_back(index ? "[" + step + "]" : step);
            from = dot + 1;
        }
    }

    // References to the caller's strings, which must outlive the search.
    const std::string& objectPath_;
    const std::string& field_;
    std::string component_, member_;
    JsonPath path_;
};

}  // namespace

TextPlace placeOfField(const std::string& text, const std::string& objectPath, const std::string& field) {
    std::string error;
    Json json = parseJsonWithComments(text, error);
    if (!error.empty()) return {};
    PlaceSearch search(objectPath, field);
    search.top(json);
    if (!search.found.empty()) return jsonPlace(text, search.found);
    if (!search.declared.empty()) return jsonPlace(text, search.declared);
    return {};
}

}  // namespace tiga
