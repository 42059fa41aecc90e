// The preference store on a damaged file: the file is set aside whole with a warning, or it loads, and
// then what is saved loads back to the same values.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace tiga::fuzz {

namespace preferences {

inline bool sameBits(const std::map<std::string, float>& a, const std::map<std::string, float>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || std::memcmp(&i->second, &j->second, sizeof(float)) != 0) return false;
    return true;
}

inline size_t filesIn(const std::filesystem::path& folder) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace preferences

inline Outcome checkPreferences(std::string_view text) {
    using namespace preferences;
    namespace fs = std::filesystem;
    Outcome o;
    // Emptied for every input, so that a file set aside by the last one cannot change this one's names.
    const fs::path folder = scratchFolder() / "preferences";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json", aside = folder / "prefs.json.damaged";
    if (!o.rule(writeFile(file, text), "the input is written")) return o;

    Log log;
    Preferences prefs(file, log);
    for (const LogEntry& e : log.entries()) o.messages.push_back(e.message);
    if (fs::exists(aside)) {
        o.rule(!fs::exists(file) && filesIn(folder) == 1 && readFile(aside) == text, "a damaged file is set aside as it was");
        o.rule(prefs.values().empty(), "nothing of a damaged file is kept");
        o.rule(log.entries().size() == 1 && log.entries()[0].level == LogLevel::Warning, "a damaged file is a warning");
        return o;
    }
    o.rule(log.entries().empty() && filesIn(folder) == 1, "a file that loads says nothing");
    for (const auto& [key, value] : prefs.values())
        o.rule(prefs.HasKey(key) && prefs.GetFloat(key, 1) == value, "a loaded value is there");

    // Deleting a key that is not there writes the store again as it is.
    prefs.DeleteKey(std::string("\x01no such key", 12));
    o.rule(log.entries().empty(), "a store that loaded saves");
    Log second;
    Preferences reopened(file, second);
    for (const LogEntry& e : second.entries()) o.messages.push_back(e.message);
    o.rule(second.entries().empty() && !fs::exists(aside), "a saved store loads");
    o.rule(sameBits(reopened.values(), prefs.values()), "a saved store loads the same values");
    return o;
}

}  // namespace tiga::fuzz
