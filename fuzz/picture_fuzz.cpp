// Fuzzes the game's picture reading, PNG and JPEG decoding included (picture_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkPicture({reinterpret_cast<const char*>(data), size}));
    return 0;
}
