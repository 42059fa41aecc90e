// The commands of scenario files: what each one takes, the play they act on, and the helpers they share.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/scenario_parser.h"
#include "platform/read_context.h"

namespace tiga {

class Engine;
class GameObject;

// What a failed line prints: "FILE:LINE: expected X, found Y".
struct Failure {
    std::string expected;
    std::string found;
};
using Outcome = std::optional<Failure>;

// The running game a scenario drives, and where its commands print.
struct ScenarioPlay {
    Engine& engine;
    std::ostream& out;
    std::ostream& err;
    float fps = 60;

    void playFrames(long long count);
};

// The words after a command's name.
class CommandArgs {
public:
    CommandArgs(const ScenarioLine& line, size_t first) : line_(line), first_(first) {}
    size_t size() const { return line_.words.size() - first_; }
    const ScenarioWord& operator[](size_t i) const { return line_.words[first_ + i]; }
    const std::string& text(size_t i) const { return (*this)[i].text; }
    // Argument `i` and everything after it, as written.
    std::string rest(size_t i) const { return line_.restFrom(first_ + i); }

private:
    const ScenarioLine& line_;
    size_t first_;
};

struct ScenarioCommand {
    std::string_view name;  // one or two words: "frames", "expect text"
    std::string_view args;  // how its arguments are written, for messages: "PATH \"TEXT\""
    size_t minArgs = 0;
    size_t maxArgs = 0;
    bool isCheck = false;   // counted among the passed lines when it holds
    Outcome (*run)(ScenarioPlay&, const CommandArgs&) = nullptr;
};

inline constexpr size_t kAnyArgs = static_cast<size_t>(-1);

std::span<const ScenarioCommand> actionCommands();
std::span<const ScenarioCommand> expectCommands();

// The command a line names (two-word names first), or null.
const ScenarioCommand* findCommand(const ScenarioLine& line);
std::string commandNames();

// ---- helpers of the handlers

std::string inQuotes(std::string_view text);
std::optional<double> numberArg(const std::string& text);
std::optional<bool> boolArg(const std::string& text);
// A whole number of at least 0.
std::optional<long long> countArg(const std::string& text);
std::string boolText(bool value);
// The object at a path from the scene root (then the kept objects), or the failure that names the path.
Outcome objectAt(ScenarioPlay& play, const std::string& path, GameObject*& object);
// The root a field path starts from: the scene's, unless only the objects kept across loads have it.
GameObject& rootHolding(Engine& engine, const std::string& fieldPath);
// "Image, Button", or "no components".
std::string componentNames(const GameObject& object);
// A value as written in a scenario against a field: numbers numerically as floats, lists and records
// part by part, anything else as text; an unquoted none matches an empty reference.
bool sameValue(const ScenarioWord& expected, const std::string& actualText, const Json& actual);

}  // namespace tiga
