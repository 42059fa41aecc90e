// The engine's seedable random generator: whole numbers in a range with exclusive end, floats from 0 to 1.
#pragma once

#include <cstdint>

namespace tiga {

class Random {
public:
    explicit Random(uint64_t seed = 0x7167a5eedULL) { InitState(seed); }
    void InitState(uint64_t seed);
    // min <= n < maxExclusive; min when the range is empty.
    int Range(int min, int maxExclusive);
    // min <= x <= max.
    float Range(float min, float max);
    // 0 <= x <= 1.
    float value();

private:
    uint64_t next();
    uint64_t state_[2];
};

}  // namespace tiga
