// How much of the process's memory is resident, for the monkey's watch on growth.
#pragma once

#include <cstddef>
#include <optional>

namespace tiga {

// Bytes of the process in memory now; nothing where the platform does not say (the browser).
std::optional<size_t> residentBytes();

}  // namespace tiga
