// The store's file format: a JSON object of numbers, read back bit for bit.
#include "platform/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/float_chars.h"

namespace tiga {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Floats go through double on the way back in (the JSON reader parses doubles), so the writer relies on
// IEEE conversions being exact where they can be.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string tooLarge(size_t bytes) {
    return "larger than 1 MiB (" + std::to_string(bytes) + " bytes), which no store of the game comes near";
}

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

// Reads the open file whole, up to the largest store and a byte past it (a file that grows while it is
// read is caught too), or says why not.
std::optional<std::string> readOpenFile(int fd, std::string& text) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "cannot be examined: " + errnoText(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (st.st_size > static_cast<off_t>(kLargestPreferencesFile)) return tooLarge(static_cast<size_t>(st.st_size));
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            if (text.size() > kLargestPreferencesFile) return tooLarge(text.size());
        } else if (n == 0) {
            return std::nullopt;
        } else if (errno != EINTR) {
            return "cannot be read: " + errnoText(errno);
        }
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
    // Non-blocking so a FIFO sitting at the path cannot hang start-up; it is rejected as no regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return std::nullopt;
        }
        return "cannot be opened: " + errnoText(errno);
    }
    std::string text;
    std::optional<std::string> problem = readOpenFile(fd, text);
    ::close(fd);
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
