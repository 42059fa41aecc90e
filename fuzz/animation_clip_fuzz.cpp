// Fuzzes the animation clip reader (animation_clip_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/animation_clip_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkAnimationClip({reinterpret_cast<const char*>(data), size}));
    return 0;
}
