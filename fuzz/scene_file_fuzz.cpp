// Fuzzes the scene loader (scene_file_check.h says how).
#include <cstddef>
#include <cstdint>

#include "fuzz/scene_file_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Copies the scene folder and registers the game types before the first input, so no input's
    // run includes that work.
    tiga::fuzz::scene_file::folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tiga::fuzz::verdict(tiga::fuzz::checkSceneFile({reinterpret_cast<const char*>(data), size}));
    return 0;
}
