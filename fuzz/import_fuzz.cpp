// Fuzzes the importers of authors' files (import_check.h says how, and what the first byte picks).
#include <cstddef>
#include <cstdint>

#include "fuzz/import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkImport({reinterpret_cast<const char*>(data), size}));
    return 0;
}
