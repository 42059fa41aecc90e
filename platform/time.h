// The engine's clocks: scaled frame time, the fixed tick, the unscaled clock and the global time scale.
#pragma once

#include <cstdint>

namespace tiga {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3;  // a long stall is not replayed as one huge step
    uint64_t frameCount = 0;
};

}  // namespace tiga
