// The window shared by the canvas and the advert banner: the banner's strip along the bottom, the canvas
// letterboxed above it, and nothing of the canvas under the strip.
#include <gtest/gtest.h>

#include "platform/sdl/viewport.h"

namespace tiga {
namespace {

constexpr Vec2 kBanner{1920, 90};

struct LayoutCase {
    const char* name;
    int width, height;
    bool banner;
    float canvasX, canvasY, canvasScale;  // where the canvas lands
    float stripTop;                       // the banner's strip runs from here to the window's bottom
};

TEST(ScreenLayout, TheBannerTakesAStripAndTheCanvasFitsAboveIt) {
    const LayoutCase cases[] = {
        {"1920x1080 alone", 1920, 1080, false, 0, 0, 1, 0},
        {"1920x1080: narrower, bars at the sides", 1920, 1080, true, 80, 0, 990.0f / 1080, 990},
        {"1280x720 alone", 1280, 720, false, 0, 0, 2.0f / 3, 0},
        {"1280x720", 1280, 720, true, (1280 - 1920 * 660.0f / 1080) / 2, 0, 660.0f / 1080, 660},
        // 4:3 and portrait: the bars below the canvas hold the strip, so the canvas keeps its size.
        {"1024x768 alone", 1024, 768, false, 0, 96, 1024.0f / 1920, 0},
        {"1024x768", 1024, 768, true, 0, 72, 1024.0f / 1920, 720},
        {"800x1280 alone", 800, 1280, false, 0, 415, 800.0f / 1920, 0},
        {"800x1280", 800, 1280, true, 0, 396.5f, 800.0f / 1920, 1243},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenLayout layout = layoutScreen(c.width, c.height, kCanvasSize, c.banner ? kBanner : Vec2{0, 0});
        EXPECT_NEAR(layout.canvas.x, c.canvasX, 1e-3);
        EXPECT_NEAR(layout.canvas.y, c.canvasY, 1e-3);
        EXPECT_FLOAT_EQ(layout.canvas.scale, c.canvasScale);
        ASSERT_EQ(layout.hasBanner(), c.banner);
        if (!c.banner) {
            EXPECT_EQ(layout, ScreenLayout(Viewport::fit(c.width, c.height, kCanvasSize)));
            continue;
        }
        EXPECT_FLOAT_EQ(layout.bannerStrip.min.y, c.stripTop);
        EXPECT_FLOAT_EQ(layout.bannerStrip.max.y, static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(layout.bannerStrip.width(), static_cast<float>(c.width));
        // The canvas's bottom edge is at or above the strip; the banner fills the strip's height and
        // stays inside it, centred across.
        EXPECT_LE(layout.canvas.toPixels({0, 0}).y, c.stripTop + 1e-3f);
        Vec2 bannerTop = layout.banner.toPixels({0, kBanner.y}), bannerBottom = layout.banner.toPixels({kBanner.x, 0});
        EXPECT_NEAR(bannerTop.y, c.stripTop, 1e-3);
        EXPECT_NEAR(bannerBottom.y, c.height, 1e-3);
        EXPECT_GE(bannerTop.x, -1e-3);
        EXPECT_LE(bannerBottom.x, c.width + 1e-3);
        EXPECT_NEAR(bannerTop.x, c.width - bannerBottom.x, 1e-3);
    }
}

TEST(ScreenLayout, ATinyOrEmptyWindowNeverGivesTheBannerMoreThanHalf) {
    ScreenLayout tiny = layoutScreen(1920, 100, kCanvasSize, {1920, 1000});
    EXPECT_FLOAT_EQ(tiny.bannerStrip.height(), 50);
    EXPECT_GT(tiny.canvas.scale, 0);
    EXPECT_FALSE(layoutScreen(0, 0, kCanvasSize, kBanner).hasBanner());
    EXPECT_FALSE(layoutScreen(1280, 720, kCanvasSize, {1920, 0}).hasBanner());
}

}  // namespace
}  // namespace tiga
