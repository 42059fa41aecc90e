// What reading a value from a scene file needs: where we are (file and JSON path), errors, and late resolution.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_path.h"

namespace tiga {

using Json = nlohmann::ordered_json;

class GameObject;
class Resources;

class ReadContext {
public:
    // `findObject` resolves an object path from the scene root. With `deferLinks` set, paths are
    // resolved only when resolveLinks() is called, after the whole scene is built.
    ReadContext(std::string file, Resources* resources, std::function<GameObject*(std::string_view)> findObject,
                bool deferLinks);

    const std::string& file() const { return file_; }
    // The text being read: with it, errors say their line and column, in the form compilers use
    // ("FILE:LINE:COLUMN: error: PATH: TEXT"); without it they read "FILE: PATH: TEXT".
    void setSource(std::string text) { source_ = std::move(text); }
    Resources* resources() const { return resources_; }
    GameObject* findObject(std::string_view path) const { return findObject_ ? findObject_(path) : nullptr; }

    // The JSON path of the value being read, like objects[2].components[0].time.
    std::string path() const;
    using Scope = JsonPath::Step;
    Scope at(std::string_view key) { return path_.at(key); }
    Scope at(size_t index) { return path_.at(index); }

    // Records "PATH: expected WHAT, found VALUE" about the file, placed where the current value is.
    void expected(std::string_view what, const Json& found);
    void expectedAt(const std::string& path, std::string_view what, std::string_view found);
    void error(std::string message);
    // Records a picture or sound that is not there, as `expected` does; the file is not refused for it.
    void missing(std::string_view what, const Json& found);
    // Records a value that is left out, as `error` does; the file is not refused for it either.
    void ignored(std::string message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    // Whether some error is more than a missing picture or sound, or a value left out.
    bool refuses() const { return errors_.size() > missing_; }

    // Runs `link` now, or after the scene is built; the path of the moment is handed to it for its errors.
    void later(std::function<void(const std::string& path)> link);
    void resolveLinks();

private:
    void record(const std::string& path, std::string message);

    std::string file_;
    std::string source_;
    size_t missing_ = 0;  // the errors that do not refuse the file
    Resources* resources_;
    std::function<GameObject*(std::string_view)> findObject_;
    bool deferLinks_;
    JsonPath path_;
    std::vector<std::string> errors_;
    std::vector<std::function<void()>> links_;
};

// A short, one-line rendering of a JSON value for messages.
std::string describeJson(const Json& value);

}  // namespace tiga
