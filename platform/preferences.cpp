// The preference store: loading, setting aside damaged files, and saves that keep what other processes saved.
#include "platform/preferences.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/preferences_file.h"
#include "platform/store_lock.h"

namespace tiga {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A high score only ever goes up: of two processes' values the larger is the one to keep.
bool isHighScore(const std::string& key) { return key.ends_with("HighScore"); }

fs::path besideWith(const fs::path& file, const char* suffix) {
    fs::path beside = file;
    beside += suffix;
    return beside;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { load(); }

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no spelling for these, and a key the writer cannot encode would make every later save fail;
    // refusing here keeps the file loadable.
    if (!std::isfinite(value)) {
        log_.Warning("preference " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) + " not set: " +
                     std::to_string(value) + " cannot be stored");
        return;
    }
    try {
        (void)json(key).dump();
    } catch (const json::exception&) {
        log_.Warning("preference key is not valid UTF-8 and cannot be stored; not set");
        return;
    }
    values_[key] = value;
    changed_[key] = value;
    save();
}

void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    changed_[key] = std::nullopt;
    save();
}

void Preferences::DeleteAll() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
    save();
}

void Preferences::load() {
    if (file_.empty()) return;
    std::string error;
    const fs::path target = resolveLinks(file_, error);
    if (target.empty()) {
        log_.Warning("preferences file " + file_.string() + " cannot be read (" + error + "); starting with an empty store");
        return;
    }
    // A save killed mid-write leaves its temporary file; without this they would pile up for ever.
    for (const fs::path& stale : removeStaleTemporaries(target)) log_.Info("removed " + stale.string() + ", left by a save that was cut off");
    values_ = readStore(target, "starting with an empty store").value_or(std::map<std::string, float>{});
}

std::optional<std::map<std::string, float>> Preferences::readStore(const fs::path& target, const char* then) {
    std::map<std::string, float> values;
    bool missing = false;
    const std::optional<std::string> problem = readPreferencesFile(target, values, missing);
    if (missing) return std::nullopt;
    if (!problem) return values;
    setAside(target, *problem, then);
    return std::nullopt;
}

void Preferences::setAside(const fs::path& target, const std::string& problem, const char* then) {
    // Keep the damaged file for whoever wants to look at it, under a name no later save will touch.
    const fs::path aside = damagedName(target);
    std::error_code ec;
    fs::rename(target, aside, ec);
    if (ec) {
        log_.Warning("preferences file " + target.string() + " is damaged (" + problem + ") and could not be set aside (" +
                     ec.message() + "); " + then);
    } else {
        log_.Warning("preferences file " + target.string() + " is damaged (" + problem + "); set aside as " +
                     aside.string() + ", " + then);
    }
}

std::map<std::string, float> Preferences::mergedWith(std::optional<std::map<std::string, float>> onDisk) const {
    // No file to lay the changes over (none yet, one removed, or one damaged since this process read it
    // and now set aside): what this process holds is all there is, and none of it is lost.
    if (!onDisk) return values_;
    std::map<std::string, float> merged = cleared_ ? std::map<std::string, float>{} : std::move(*onDisk);
    for (const auto& [key, value] : changed_) {
        if (!value) {
            merged.erase(key);
            continue;
        }
        auto [it, added] = merged.emplace(key, *value);
        if (!added) it->second = isHighScore(key) ? std::max(it->second, *value) : *value;
    }
    return merged;
}

void Preferences::warnUnsaved(const std::string& why) {
    log_.Warning("could not save preferences to " + file_.string() + " (" + why + "); the values are kept in memory");
}

bool Preferences::readOnly(const fs::path& target) {
    // By its permissions, not by access(): the owner may write over a read-only file by renaming, and so
    // may root, but a file made read-only is meant to stay as it is.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) != 0) return false;
    if (!toldReadOnly_)
        log_.Warning("preferences file " + target.string() +
                     " is read-only: it is kept as it is, and changes last only until the game quits");
    toldReadOnly_ = true;
    return true;
}

void Preferences::save() {
    if (file_.empty()) return;
    auto fail = [this](const std::string& why) { warnUnsaved(why); };
    try {
        std::string error;
        const fs::path target = resolveLinks(file_, error);
        if (target.empty()) return fail(error);
        if (readOnly(target)) return;
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail("creating folder " + folder.string() + ": " + ec.message());
        write(target);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void Preferences::write(const fs::path& target) {
    // Held from the read to the rename, so that no other process's save lands in between and is lost.
    std::string lockError;
    const StoreLock lock(besideWith(target, ".lock"), lockError);
    // Something else than a file in the store's place is left to the replace, which refuses it; only a
    // file is read again (and set aside, should it be damaged).
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(target, ec).type();
    const bool aFile = type == fs::file_type::regular || type == fs::file_type::not_found;
    std::map<std::string, float> merged =
        aFile ? mergedWith(readStore(target, "saving this game's values in its place")) : values_;
    std::string problem;
    if (!replaceFileAtomically(target, preferencesText(merged), problem)) return warnUnsaved(problem);
    values_ = std::move(merged);
    changed_.clear();
    cleared_ = false;
    if (!problem.empty())
        log_.Warning("preferences saved to " + file_.string() + " but " + problem + "; the last change may not survive a power cut");
    if (!lockError.empty() && !toldUnlocked_)
        log_.Warning("preferences saved to " + file_.string() + " without the store's lock (" + lockError +
                     "); a save of another Tiga at the same moment may be lost");
    toldUnlocked_ = toldUnlocked_ || !lockError.empty();
    if (onSaved) onSaved();
}

}  // namespace tiga
