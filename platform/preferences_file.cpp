// The store's file format: a JSON object of numbers, read back bit for bit.
#include "platform/preferences_file.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/file_reads.h"
#include "platform/float_chars.h"
#include "platform/json_error.h"

namespace tiga {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Floats go through double on the way back in (the JSON reader parses doubles), so the writer relies on
// IEEE conversions being exact where they can be.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

std::string tooLarge(size_t bytes) {
    return "larger than 1 MiB (" + std::to_string(bytes) + " bytes), which no store of the game comes near";
}

// Why the bytes of a file are not a usable store, or nothing if they are (then `out` holds the values).
std::optional<std::string> parseStore(const std::string& text, std::map<std::string, float>& out) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Numbers too large even for a double land here too, as a different kind of exception.
        return "not valid JSON: " + jsonErrorText(e);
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

// Why the file at the path cannot be read as a store, or nothing (then `text` holds it, or `missing` says
// there is none).
std::optional<std::string> readStoreBytes(const fs::path& file, std::string& text, bool& missing) {
    CappedRead read = readRegularFileCapped(file, kLargestPreferencesFile);
    switch (read.failure) {
        case ReadFailure::None: text = std::move(read.bytes); return std::nullopt;
        case ReadFailure::NotOpened:
            missing = read.error == ENOENT;
            if (missing) return std::nullopt;
            return "cannot be opened: " + errnoText(read.error);
        case ReadFailure::NotExamined: return "cannot be examined: " + errnoText(read.error);
        case ReadFailure::TooLarge: return tooLarge(static_cast<size_t>(read.size));
        case ReadFailure::NotRead: return "cannot be read: " + errnoText(read.error);
        default: return "not a regular file";
    }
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

std::optional<std::string> readPreferencesFile(const fs::path& file, std::map<std::string, float>& values, bool& missing) {
    missing = false;
    std::string text;
    std::optional<std::string> problem = readStoreBytes(file, text, missing);
    if (missing) return std::nullopt;
    std::map<std::string, float> parsed;
    if (!problem) problem = parseStore(text, parsed);
    if (!problem) values = std::move(parsed);
    return problem;
}

std::string preferencesText(const std::map<std::string, float>& values) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        text += separator;
        text += "  " + json(key).dump() + ": " + formatFloat(value);
        separator = ",\n";
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

fs::path damagedName(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    for (int n = 1; pathTaken(aside); ++n) {
        aside = file;
        aside += ".damaged." + std::to_string(n);
    }
    return aside;
}

}  // namespace tiga
