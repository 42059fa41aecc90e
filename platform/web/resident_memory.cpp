// The browser tells a page nothing of its resident memory.
#include "platform/resident_memory.h"

namespace tiga {

std::optional<size_t> residentBytes() { return std::nullopt; }

}  // namespace tiga
