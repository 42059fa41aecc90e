// Fuzzes the scenario file reader (scenario_parser_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/scenario_parser_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkScenario({reinterpret_cast<const char*>(data), size}));
    return 0;
}
