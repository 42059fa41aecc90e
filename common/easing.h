// Easing: a shown value closes, each frame, the fraction min(1, frame time x rate) of what remains.
#pragma once

#include <algorithm>

namespace tiga {

// The rate of score counters, strips, panels and picture reveals.
inline constexpr float kEaseRate = 10;

inline float ease(float from, float to, float dt, float rate = kEaseRate) {
    return from + (to - from) * std::min(1.0f, dt * rate);
}

}  // namespace tiga
