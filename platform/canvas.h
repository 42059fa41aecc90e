// The reference canvas that scenes are laid out on: windows and pictures scale it to fit.
#pragma once

#include "platform/math.h"

namespace tiga {

inline constexpr Vec2 kCanvasSize{1920, 1080};
// The canvas at one pixel a unit, as screenshots are taken unless a size is asked for.
inline constexpr int kCanvasPixelsWide = static_cast<int>(kCanvasSize.x);
inline constexpr int kCanvasPixelsHigh = static_cast<int>(kCanvasSize.y);

}  // namespace tiga
