// The preference store: loading, setting aside damaged files, and crash-safe saving.
#include "platform/preferences.h"

#include "platform/atomic_file.h"
#include "platform/float_chars.h"
#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

namespace tiga {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Floats go through double on the way back in (the JSON reader parses doubles), so the writer relies on
// IEEE conversions being exact where they can be.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Why the bytes of a file are not a usable store, or nothing if they are (then `out` holds the values).
std::optional<std::string> parseStore(const std::string& text, std::map<std::string, float>& out) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads well on its own. Numbers
        // too large even for a double land here too, as a different kind of exception.
        std::string what = e.what();
        if (auto end = what.find("] "); what.starts_with("[") && end != std::string::npos) what.erase(0, end + 2);
        return "not valid JSON: " + what;
    }
    if (!doc.is_object()) return std::string("expected a JSON object, found ") + doc.type_name();
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number())
            return "value of " + json(key).dump() + " is " + value.type_name() + ", expected a number";
        const float f = static_cast<float>(value.get<double>());
        if (!std::isfinite(f)) return "value of " + json(key).dump() + " is " + value.dump() + ", too large for a float";
        out.emplace(key, f);
    }
    return std::nullopt;
}

// Reads the whole file, or says why not. A missing file is reported through `missing`, not as a failure.
std::optional<std::string> readFile(const fs::path& file, std::string& text, bool& missing) {
    missing = false;
    // Non-blocking so a FIFO sitting at the path cannot hang start-up; it is rejected below anyway.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return std::nullopt;
        }
        return "cannot be opened: " + errnoText(errno);
    }
    std::optional<std::string> problem;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = "cannot be examined: " + errnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                problem = "cannot be read: " + errnoText(errno);
                break;
            }
        }
    }
    ::close(fd);
    return problem;
}

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    // symlink_status, so a dangling link under the name still counts as taken and is never overwritten.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Shortest text that reads back as exactly `value`, always with a '.' or exponent so the reader sees a
// float and keeps the sign of -0.
std::string formatFloat(float value) {
    std::string text = shortestPlain(value);
    double back = readDouble(text).value_or(0.0);
    if (static_cast<float>(back) != value) {
        // A handful of floats have a shortest form whose nearest double then rounds to a neighbouring float;
        // for those, write the double itself, which converts back without a second rounding.
        text = shortestPlain(static_cast<double>(value));
    }
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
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
    save();
}

void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    save();
}

void Preferences::DeleteAll() {
    values_.clear();
    save();
}

void Preferences::load() {
    if (file_.empty()) return;
    // A save killed mid-write leaves its temporary file; without this they would pile up for ever.
    for (const fs::path& stale : removeStaleTemporaries(file_)) log_.Info("removed " + stale.string() + ", left by a save that was cut off");
    std::string text;
    bool missing = false;
    std::optional<std::string> problem = readFile(file_, text, missing);
    if (missing) return;
    std::map<std::string, float> loaded;
    if (!problem) problem = parseStore(text, loaded);
    if (!problem) {
        values_ = std::move(loaded);
        return;
    }

    // Keep the damaged file for whoever wants to look at it, under a name no later save will touch.
    fs::path aside = file_;
    aside += ".damaged";
    for (int n = 1; pathTaken(aside); ++n) {
        aside = file_;
        aside += ".damaged." + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        log_.Warning("preferences file " + file_.string() + " is damaged (" + *problem + ") and could not be set aside (" +
                     ec.message() + "); starting with an empty store");
    } else {
        log_.Warning("preferences file " + file_.string() + " is damaged (" + *problem + "); set aside as " +
                     aside.string() + ", starting with an empty store");
    }
}

void Preferences::save() {
    if (file_.empty()) return;
    auto fail = [&](const std::string& why) {
        log_.Warning("could not save preferences to " + file_.string() + " (" + why + "); the values are kept in memory");
    };
    try {
        std::string text = "{";
        const char* separator = "\n";
        for (const auto& [key, value] : values_) {
            text += separator;
            text += "  " + json(key).dump() + ": " + formatFloat(value);
            separator = ",\n";
        }
        text += values_.empty() ? "}\n" : "\n}\n";

        const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail("creating folder " + folder.string() + ": " + ec.message());

        std::string problem;
        if (!replaceFileAtomically(file_, text, problem)) return fail(problem);
        if (!problem.empty())
            log_.Warning("preferences saved to " + file_.string() + " but " + problem +
                         "; the last change may not survive a power cut");
        if (onSaved) onSaved();
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace tiga
