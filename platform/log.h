// The engine's log: plain lines, warnings and errors, kept for the runner and echoed to a stream.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tiga {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);  // "info", "warning", "error"

// The most characters a log line keeps; a longer message is cut there, with "...".
inline constexpr size_t kLongestLogLine = 1000;

// A message as the log keeps and writes it, whoever wrote it and whatever it holds: one line of UTF-8 (a
// line break, an escape sequence for the terminal, a NUL or a byte that is not UTF-8 written as an escape,
// platform/diagnostic.h), at most kLongestLogLine characters.
std::string logLine(std::string_view message);

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Every message is kept and echoed as logLine() writes it, so no caller need escape or cut what it passes.
class Log {
public:
    void Info(std::string message) { add(LogLevel::Info, std::move(message)); }
    void Warning(std::string message) { add(LogLevel::Warning, std::move(message)); }
    void Error(std::string message) { add(LogLevel::Error, std::move(message)); }
    void add(LogLevel level, std::string message);

    // Where lines are echoed as they arrive (none: kept only). Warnings and errors only unless verbose.
    // Lines kept before a stream was given are echoed at once: a damaged preference file is found while
    // the engine is made, before anyone can ask for its warnings.
    void echoTo(std::ostream* out, bool verbose = false);

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(LogLevel level, std::string_view part) const;
    void clear() {
        entries_.clear();
        echoed_ = 0;
    }

private:
    std::vector<LogEntry> entries_;
    std::ostream* echo_ = nullptr;
    bool verbose_ = false;
    size_t echoed_ = 0;  // entries up to here have had their chance to be echoed

    void echoPending();
};

}  // namespace tiga
