// Fuzzes the preference store's loading (preferences_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/preferences_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkPreferences({reinterpret_cast<const char*>(data), size}));
    return 0;
}
