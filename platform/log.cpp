// The engine's log.
#include "platform/log.h"

#include <ostream>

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
    if (echo_ && (verbose_ || level != LogLevel::Info)) *echo_ << logLevelName(level) << ": " << message << '\n';
    entries_.push_back({level, std::move(message)});
}

bool Log::contains(LogLevel level, std::string_view part) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tiga
