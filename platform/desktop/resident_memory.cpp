// Resident memory on Linux: the second number of /proc/self/statm, in pages.
#include "platform/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace tiga {

std::optional<size_t> residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return std::nullopt;
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident * static_cast<size_t>(page);
}

}  // namespace tiga
