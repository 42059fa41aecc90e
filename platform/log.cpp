// The engine's log.
#include "platform/log.h"

#include <ostream>

#include "platform/diagnostic.h"

namespace tiga {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::add(LogLevel level, std::string message) {
    // A message about a file that says its severity already ("FILE:LINE:COLUMN: error: ...") is echoed as
    // it is, so that an editor reading the output can jump to the place.
    if (echo_ && (verbose_ || level != LogLevel::Info)) {
        if (!hasSeverity(message)) *echo_ << logLevelName(level) << ": ";
        *echo_ << message << '\n';
    }
    entries_.push_back({level, std::move(message)});
}

bool Log::contains(LogLevel level, std::string_view part) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tiga
