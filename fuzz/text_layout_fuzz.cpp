// Fuzzes text layout: the text cache with the shipped fonts (text_layout_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/text_layout_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tiga::fuzz::text_layout::fonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkTextLayout({reinterpret_cast<const char*>(data), size}));
    return 0;
}
