// Following what scene files name: the fields by name, wherever the file writes them.
#include "app/check_links.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/address_fetch.h"
#include "platform/download.h"
#include "platform/json_path.h"
#include "platform/json_place.h"
#include "platform/read_context.h"
#include "platform/resources.h"
#include "platform/scene_file.h"

namespace tiga {

namespace {

// What a field of that name holds, on any component: the games' loaders, menus and controllers spell
// them so.
enum class Names { Nothing, Scene, DocumentAddress, Document };

// Matches the spelling exactly, so any other field name gives Nothing, which field() drops without
// a message. A new kind of reference needs an entry here and a branch in field().
Names namesOf(std::string_view field) {
    if (field == "sceneName" || field == "levelName" || field == "mainMenuLevelName") return Names::Scene;
    if (field == "xmlWebAddress") return Names::DocumentAddress;
    if (field == "questionDocument") return Names::Document;
    return Names::Nothing;
}

// The field a `set` key ends in: "Canvas/Menu/SceneSwitch.sceneName" and a copy's "SceneSwitch.sceneName"
// name sceneName; a key going further into a record or list ("Quiz.players.0.name") names none.
std::string_view fieldOfKey(std::string_view key) {
    // The object path is cut off first, so a dot in an object's name is not taken for the one
    // before the field. "Canvas/Menu/SceneSwitch.sceneName" leaves "SceneSwitch.sceneName" and
    // then "sceneName"; a key with no dot after its last slash gives an empty name, which
    // namesOf() maps to Nothing.
    size_t slash = key.rfind('/');
    std::string_view last = slash == std::string_view::npos ? key : key.substr(slash + 1);
    size_t dot = last.find('.');
    if (dot == std::string_view::npos) return {};
    std::string_view field = last.substr(dot + 1);
    return field.find('.') == std::string_view::npos ? field : std::string_view{};
}

// Walks a parsed scene from top() down through objects, children and components, and hands each
// field to field(), which picks scene() or document() by its name. path_ follows the descent, and
// what its at() returns is held in a local while the walk is below that key, so problem() can tell
// where it stands. The resources, the file name and the text are held by reference and must
// outlive the walk.
class LinkWalk {
public:
    LinkWalk(const Resources& resources, const std::string& rel, const std::string& text)
        : resources_(resources), rel_(rel), text_(text) {}

    void top(const Json& json) {
        if (!json.is_object()) return;
        objects(json, "objects");
        // `add` maps a parent to a list of objects, so the parent's key is a step of the path
        // before the list's index.
        if (auto add = json.find("add"); add != json.end() && add->is_object()) {
            auto into = path_.at("add");
            for (auto& [parent, list] : add->items()) {
                auto under = path_.at(parent);
                listOf(list, &LinkWalk::object);
            }
        }
        setValues(json);
    }

    std::vector<Diagnostic> problems;

private:
    // One loop serves both objects and components through the member pointer. A value that is no
    // array is passed over without an error, as this walk reports links alone.
    void listOf(const Json& list, void (LinkWalk::*each)(const Json&)) {
        if (!list.is_array()) return;
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = path_.at(i);
            (this->*each)(list[i]);
        }
    }

    // With object(), this recurses through "children" as deep as the file nests them.
    void objects(const Json& owner, const char* key) {
        if (auto list = owner.find(key); list != owner.end()) {
            auto into = path_.at(key);
            listOf(*list, &LinkWalk::object);
        }
    }

    void object(const Json& o) {
        if (!o.is_object()) return;
        if (auto list = o.find("components"); list != o.end()) {
            auto into = path_.at("components");
            listOf(*list, &LinkWalk::component);
        }
        objects(o, "children");
        setValues(o);  // a copy's
    }

    // Looks at a component's own fields and goes no deeper: a record or a list is not a string, so
    // field() drops it.
    void component(const Json& c) {
        if (!c.is_object()) return;
        for (auto& [key, value] : c.items()) {
            auto into = path_.at(key);
            field(key, value);
        }
    }

    void setValues(const Json& owner) {
        auto set = owner.find("set");
        if (set == owner.end() || !set->is_object()) return;
        auto into = path_.at("set");
        for (auto& [key, value] : set->items()) {
            // The path takes the whole key as the file writes it, while the name looked up is just
            // its last part; with the short name the place in the file would not be found.
            auto at = path_.at(key);
            field(fieldOfKey(key), value);
        }
    }

    // Sets quoted_ before it chooses a check, because scene(), document() and problem messages
    // read it from there.
    void field(std::string_view name, const Json& value) {
        Names names = namesOf(name);
        if (names == Names::Nothing || !value.is_string()) return;
        std::string named = value.get<std::string>();
        if (named.empty()) return;  // none
        // The replace handler also keeps dump() from throwing on text that is not valid UTF-8.
        quoted_ = value.dump(-1, ' ', false, Json::error_handler_t::replace);  // escaped: a line break stays in one line
        if (names == Names::Scene) return scene(named);
        if (names == Names::Document) return document(named, false);
        // An address has several forms, and just the one that is a path in the content folder can
        // be looked for on disk.
        switch (addressKindOf(named)) {
            case AddressKind::Content: return document(named, true);
            case AddressKind::Unsupported:
                return problem("expected an http:// or https:// address, a file: address or a path inside the content folder, "
                               "found " + quoted_ + ", which the game does not fetch");
            case AddressKind::Web:
            case AddressKind::File: return;  // not the folder's to say
        }
    }

    void scene(const std::string& name) {
        // The index of resources decides whether the scene exists; what follows serves to word the
        // error.
        if (resources_.fileOf("scenes/" + name, {".json"})) return;
        std::string expected = "expected a scene of the content folder (scenes/NAME.json), found " + quoted_ + ", which ";
        std::error_code error;
        std::filesystem::path file = resources_.contentDir() / "scenes" / (name + ".json");
        // isInside() comes before the disk is asked, so a name that leads out of the folder is not
        // probed and is said to name nothing.
        if (Resources::isInside(name) && std::filesystem::is_directory(file, error)) return problem(expected + "is a folder, not a file");
        problem(expected + "names nothing");
    }

    // As the game reads it (readContentFile): inside the folder, a regular file, within the fetch's limit.
    // A document the quiz's own check looks for already (a category's) is held to the limit alone.
    void document(const std::string& path, bool mustBeThere) {
        std::string expected = "expected a question document inside the content folder, found " + quoted_ + ", which ";
        // Has to stay ahead of the status call, since the path is joined to the content folder as
        // written.
        if (!Resources::isInside(path)) return problem(expected + "leaves it");
        std::error_code error;
        std::filesystem::path file = resources_.contentDir() / path;
        // With an error code a missing file does not throw: its status is simply not that of a
        // regular file. Links are followed, so a link to a regular file passes.
        std::filesystem::file_status status = std::filesystem::status(file, error);
        if (!std::filesystem::is_regular_file(status)) {
            if (!mustBeThere) return;
            if (std::filesystem::is_directory(status)) return problem(expected + "is a folder, not a file");
            return problem(expected + (std::filesystem::exists(status) ? "is not a regular file" : "names nothing"));
        }
        const size_t limit = FetchOptions{}.maxBytes;
        std::uintmax_t size = std::filesystem::file_size(file, error);
        // A failed file_size() returns the largest value there is, so without the test of `error`
        // it would pass for a huge document. A size equal to the limit is accepted.
        if (!error && size > limit)
            problem("expected a question document of at most " + mebibytes(limit, limit) + " (the most the game reads), found " + quoted_ +
                    ", of " + mebibytes(size, limit));
    }

    // Both the place and the text come from path_ as it is now, so call this while the walk still
    // stands on the value.
    void problem(const std::string& text) {
        problems.push_back({rel_, jsonPlace(text_, path_.segments()), Severity::Error, path_.text() + ": " + text});
    }

    const Resources& resources_;
    const std::string& rel_;
    const std::string& text_;
    JsonPath path_;
    std::string quoted_;  // the value being followed, as JSON
};

}  // namespace

std::vector<Diagnostic> sceneLinkProblems(const Resources& resources, const std::string& rel, const std::string& text) {
    std::string error;
    Json json = parseJsonWithComments(text, error);
    if (!error.empty()) return {};
    LinkWalk walk(resources, rel, text);
    walk.top(json);
    // A member of a local is not moved by a plain return, so without std::move the list would be
    // copied.
    return std::move(walk.problems);
}

// With a limit of 16 MiB, 16777216 bytes give "16 MiB", 18350080 give "17.5 MiB", and 16777217
// give "16777217 bytes", where one decimal would round to "16.0 MiB". The test bytes > limit comes
// before the subtraction, which would wrap round for a smaller size.
std::string mebibytes(std::uintmax_t bytes, std::uintmax_t limit) {
    constexpr std::uintmax_t kMiB = 1 << 20;
    char text[48];
    if (bytes % kMiB == 0)
        std::snprintf(text, sizeof text, "%ju MiB", bytes / kMiB);
    else if (bytes > limit && bytes - limit < kMiB / 10)
        std::snprintf(text, sizeof text, "%ju bytes", bytes);
    else
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / kMiB);
    return text;
}

}  // namespace tiga
