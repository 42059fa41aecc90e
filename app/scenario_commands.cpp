// The table of scenario commands and the helpers their handlers share.
#include "app/scenario_commands.h"

#include <cmath>

#include "platform/download.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/scene_file.h"

namespace tiga {

// Each fetch is settled before its own frame, so a fetch started in one frame has ended by the
// next. A count of 0 or less runs nothing. The step is 1 / fps seconds, so at 60 fps a count of 30
// advances half a second.
void ScenarioPlay::playFrames(long long count) {
    Downloader* downloader = engine.services().download.get();
    for (long long i = 0; i < count; ++i) {
        // A fetch ends before the next frame, however long it took: scenarios never race the network.
        if (downloader) downloader->settle();
        engine.frame(1.0f / fps);
    }
}

// The one-word match is only remembered while the loop goes on, so a two-word name wins wherever
// it stands in the tables: an unquoted `set pref` never falls back to `set`. The pointer returned
// points into those static tables, so it stays valid.
const ScenarioCommand* findCommand(const ScenarioLine& line) {
    if (line.words.empty()) return nullptr;
    std::string one = line.words[0].text;
    std::string two = line.words.size() > 1 ? one + " " + line.words[1].text : std::string();
    const ScenarioCommand* single = nullptr;
    for (auto table : {actionCommands(), expectCommands()})
        for (const ScenarioCommand& c : table) {
            // A quoted second word is an argument: `choose "picture"` chooses the text "picture".
            if (!two.empty() && !line.words[1].quoted && c.name == two) return &c;
            if (c.name == one) single = &c;
        }
    return single;
}

std::string commandNames() {
    std::string out;
    for (auto table : {actionCommands(), expectCommands()})
        for (const ScenarioCommand& c : table) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes gain a backslash, so say "hi" prints as "say \"hi\"". A line
        // break becomes the two characters \n, which keeps a failure on one line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::optional<double> numberArg(const std::string& text) { return parseNumber(text); }

std::optional<bool> boolArg(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<long long> countArg(const std::string& text) {
    std::optional<double> n = parseNumber(text);
    // The floor test refuses 2.5 and also NaN, which never equals itself. The 1e12 cap refuses
    // infinity and keeps the cast below within range.
    if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e12) return std::nullopt;
    return static_cast<long long>(*n);
}

std::string boolText(bool value) { return value ? "true" : "false"; }

Outcome objectAt(ScenarioPlay& play, const std::string& path, GameObject*& object) {
    object = play.engine.findByPath(path);
    if (object) return std::nullopt;
    return Failure{"an object at " + path, "nothing there"};
}

// When neither root has the field, the scene's is returned, so the caller's own lookup fails there
// and supplies the message; the one gathered here is dropped.
GameObject& rootHolding(Engine& engine, const std::string& fieldPath) {
    std::string problem;
    if (!memberByPath(engine.sceneRoot(), fieldPath, problem).type && memberByPath(engine.keptRoot(), fieldPath, problem).type)
        return engine.keptRoot();
    return engine.sceneRoot();
}

std::string componentNames(const GameObject& object) {
    std::string out;
    for (auto& c : object.components()) out += (out.empty() ? "" : ", ") + c->type().name;
    return out.empty() ? "no components" : out;
}

namespace {

bool sameJson(const Json& a, const Json& b) {
    // Numbers compare as floats at every depth: a float field holding 0.1 widens to a double that
    // differs from a parsed 0.1.
    if (a.is_number() && b.is_number()) return a.get<float>() == b.get<float>();
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        // With equal sizes, finding each key of a in b proves the key sets match. contains must
        // come first, as b is const and cannot gain a missing key.
        for (auto& [key, v] : a.items())
            if (!b.contains(key) || !sameJson(v, b[key])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

// The tests run from the strictest meaning to the loosest: unquoted none, then numbers, then exact
// text, then JSON. Numbers are tried even for a quoted word, so 1.50 matches a field shown as 1.5.
bool sameValue(const ScenarioWord& expected, const std::string& actualText, const Json& actual) {
    if (!expected.quoted && expected.text == "none") return actual.is_null();
    auto want = parseNumber(expected.text), have = parseNumber(actualText);
    if (want && have) return static_cast<float>(*want) == static_cast<float>(*have);
    if (expected.text == actualText) return true;
    if (expected.quoted || !(actual.is_array() || actual.is_object())) return false;
    // With exceptions turned off, text that is not JSON comes back as discarded and counts as a
    // mismatch.
    Json written = Json::parse(expected.text, nullptr, false);
    return !written.is_discarded() && sameJson(written, actual);
}

}  // namespace tiga
