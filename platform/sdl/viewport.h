// Where the reference canvas lands in a window: scaled to fit, centred, with bars on the spare sides; and
// where the advert banner goes while one shows, in a strip of its own along the bottom.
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
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// A window shared by the canvas and a banner, the way a phone's system bar takes its strip: the banner
// gets the bottom `banner.y` canvas units (at the scale the canvas would have alone) across the window,
// and the canvas is letterboxed into what is left above it. Where the bars below the canvas already hold
// the strip (a portrait window), the canvas keeps its size.
struct ScreenLayout {
    Viewport canvas;
    // The banner's own space (its `canvas` is the banner's size, y up from its bottom-left corner), and
    // its strip of the window in pixels, y down; an empty strip: no banner.
    Viewport banner;
    Rect bannerStrip;

    ScreenLayout() = default;
    // A window with the canvas alone.
    ScreenLayout(const Viewport& canvas) : canvas(canvas) {}  // NOLINT: a canvas alone is a layout

    bool hasBanner() const { return bannerStrip.height() > 0; }
    friend bool operator==(const ScreenLayout& a, const ScreenLayout& b) {
        return a.canvas == b.canvas && a.banner == b.banner && a.bannerStrip.min == b.bannerStrip.min &&
               a.bannerStrip.max == b.bannerStrip.max;
    }
};

// `banner` is the banner's size in canvas units; a height of 0 is no banner.
ScreenLayout layoutScreen(int windowWidth, int windowHeight, Vec2 canvas, Vec2 banner);

}  // namespace tiga
