// Where the reference canvas lands in a window: scaled to fit, centred, with bars on the spare sides.
#pragma once

#include "platform/canvas.h"

namespace tiga {

struct Viewport {
    float x = 0, y = 0;           // the canvas's top-left corner in window pixels
    float scale = 1;              // window pixels per canvas unit
    Vec2 canvas = kCanvasSize;

    // Letterboxing: the whole canvas shows, as large as the window allows, whatever its shape.
    static Viewport fit(int windowWidth, int windowHeight, Vec2 canvas) {
        Viewport v;
        v.canvas = canvas;
        if (canvas.x <= 0 || canvas.y <= 0 || windowWidth <= 0 || windowHeight <= 0) return v;
        v.scale = std::min(windowWidth / canvas.x, windowHeight / canvas.y);
        v.x = (windowWidth - canvas.x * v.scale) / 2;
        v.y = (windowHeight - canvas.y * v.scale) / 2;
        return v;
    }

    // Canvas points have y up from the bottom-left corner; window pixels have y down from the top-left.
    Vec2 toPixels(Vec2 p) const { return {x + p.x * scale, y + (canvas.y - p.y) * scale}; }
    Vec2 toCanvas(Vec2 pixel) const {
        if (scale <= 0) return {};
        return {(pixel.x - x) / scale, canvas.y - (pixel.y - y) / scale};
    }
};

}  // namespace tiga
