// The window split between the canvas and the banner's strip.
#include "platform/sdl/viewport.h"

#include <cmath>

namespace tiga {

ScreenLayout layoutScreen(int windowWidth, int windowHeight, Vec2 canvas, Vec2 banner) {
    Viewport alone = Viewport::fit(windowWidth, windowHeight, canvas);
    if (banner.x <= 0 || banner.y <= 0 || windowWidth <= 0 || windowHeight <= 0) return alone;
    // Whole pixels, so that the canvas's edge and the strip's never share a row (rounded down, so the banner
    // still fits across the window); at most half the window.
    float strip = std::min(std::floor(banner.y * alone.scale + 1e-3f), std::floor(windowHeight / 2.0f));
    if (strip < 1) return alone;
    ScreenLayout layout;
    layout.canvas = Viewport::fit(windowWidth, windowHeight - static_cast<int>(strip), canvas);
    float top = static_cast<float>(windowHeight) - strip;
    layout.bannerStrip = {{0, top}, {static_cast<float>(windowWidth), static_cast<float>(windowHeight)}};
    // The banner at the strip's height, as wide as that makes it (the window's width at most), centred.
    Viewport& b = layout.banner;
    b.canvas = banner;
    b.scale = std::min(strip / banner.y, windowWidth / banner.x);
    b.x = (windowWidth - banner.x * b.scale) / 2;
    b.y = top + (strip - banner.y * b.scale) / 2;
    return layout;
}

}  // namespace tiga
