// Scene files: content/scenes/NAME.json, JSON with comments, built into an object tree.
#pragma once

#include <cstdint>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "platform/diagnostic.h"
#include "platform/file_reads.h"
#include "platform/game_object.h"

namespace tiga {

class Engine;

struct SceneBuildResult {
    std::unique_ptr<GameObject> root;  // null when the file was refused
    // "FILE:LINE:COLUMN: error: JSON PATH: expected WHAT, found VALUE". A scene with a root may have some: pictures and
    // sounds that are not there, which it shows and plays as nothing.
    std::vector<std::string> errors;
};

// Builds the scene NAME from its file; nothing runs yet (the engine starts it).
SceneBuildResult buildScene(Engine& engine, const std::string& name);

// Reads a JSON text that may hold comments; on failure `error` tells the line and column.
Json parseJsonWithComments(const std::string& text, std::string& error);
// The same, with the place of a fault apart from its message.
Json parseJsonWithComments(const std::string& text, std::string& error, TextPlace& place);
// The most a scene file (or another JSON file of the content: clips, adverts) may hold before it is read.
inline constexpr std::uintmax_t kJsonFileLimit = std::uintmax_t{16} << 20;
// Why the file is not read whole: "the file is N bytes, M over the limit of 16 MiB (16777216 bytes)";
// empty when it is within the limit (or its size cannot be told, which the read then says).
std::string jsonFileTooLarge(const std::filesystem::path& file);
// The same of a whole file.
Json readJsonWithComments(const std::filesystem::path& file, std::string& error);

// Reads one value into a field or record path of an object, as the runner's "set" does, state included
// (a scene file's "set" refuses state first): "Panel/Text.text", "GameController/Quiz.players.0.name", "Panel.active".
void setByPath(GameObject& root, const std::string& key, const Json& value, ReadContext& ctx);

// The field that a path like "Panel/Quiz.currentCategory" starts in, when it is a script's state (which the
// runner may set, and scene files may not); null for a setting, an object property or a path naming nothing.
const FieldInfo* stateFieldByPath(GameObject& root, const std::string& key);

// What a path like "Panel/Text.players.0" names: a component field (or a part of one) or an object property.
ValueType::Member memberByPath(GameObject& root, const std::string& key, std::string& problem);

}  // namespace tiga
