// The engine's log.
#include "platform/log.h"

#include <ostream>

#include "platform/diagnostic.h"
#include "platform/text_limits.h"

namespace tiga {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string logLine(std::string_view message) {
    // Cut before it is escaped as well as after, so that a message of megabytes costs no more than a line.
    const std::string_view kept = withinLength(message, kLongestLogLine);
    std::string line = oneLineText(kept);
    const bool grown = cutToLength(line, kLongestLogLine);
    if (grown || kept.size() < message.size()) line += "...";
    return line;
}

void Log::add(LogLevel level, std::string message) {
    entries_.push_back({level, logLine(message)});
    echoPending();
}

void Log::echoTo(std::ostream* out, bool verbose) {
    echo_ = out;
    verbose_ = verbose;
    echoPending();
}

void Log::echoPending() {
    if (!echo_) return;
    for (; echoed_ < entries_.size(); ++echoed_) {
        const LogEntry& e = entries_[echoed_];
        if (!verbose_ && e.level == LogLevel::Info) continue;
        // A message about a file that says its severity already ("FILE:LINE:COLUMN: error: ...") is echoed
        // as it is, so that an editor reading the output can jump to the place.
        if (!hasSeverity(e.message)) *echo_ << logLevelName(e.level) << ": ";
        *echo_ << e.message << '\n';
    }
}

bool Log::contains(LogLevel level, std::string_view part) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tiga
