// Tests for screenshots: the frame drawn headless into a PNG of the size asked for.
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/input.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

// The picture saved at `file`, as ARGB pixels to read.
SurfacePtr readBack(const std::filesystem::path& file) {
    SurfacePtr shot(IMG_Load(file.c_str()));
    std::filesystem::remove(file);
    if (!shot) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SDL_Color colourAt(const SurfacePtr& pixels, int x, int y) {
    Uint32 p = static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x];
    SDL_Color c;
    SDL_GetRGBA(p, pixels->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::filesystem::path shotFile() {
    return std::filesystem::temp_directory_path() / ("tiga-screenshot-" + std::to_string(getpid()) + ".png");
}

// Builds a small scene in an engine, has saveScreenshot draw it into a PNG, and checks the file by
// its size and pixel colours, or the error text when the file cannot be created.
TEST(Screenshot, SavesTheFrameLetterboxedAtTheSizeAsked) {
    Engine engine({TIGA_TEST_CONTENT, ""});
    GameObject& panel = engine.newScene("Shot").AddChild("Panel");
    // Anchors from (0, 0) to (0.5, 1) with no added size stretch the panel over exactly the left
    // half of the canvas.
    panel.rect.anchorMin = {0, 0};
    panel.rect.anchorMax = {0.5f, 1};
    panel.rect.sizeDelta = {0, 0};
    panel.AddComponent<Image>().color = {1, 0, 0, 1};
    auto file = std::filesystem::temp_directory_path() / ("tiga-screenshot-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(saveScreenshot(engine, file, 200, 200, error)) << error;

    SurfacePtr shot(IMG_Load(file.c_str()));
    // Removed before the checks, so a failed one leaves no file behind; the pixels are already in
    // memory.
    std::filesystem::remove(file);
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 200);
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    auto colour = [&](int x, int y) {
        Uint32 p = static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, pixels->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(colour(50, 100).r, 255);  // the panel: the canvas's left half
    EXPECT_EQ(colour(50, 100).g, 0);
    EXPECT_EQ(colour(150, 100).g, 255);  // the bare canvas
    // A 16:9 canvas 200 pixels wide is 112.5 high, which leaves 43.75 above it, so y = 10 is in
    // the bar.
    EXPECT_EQ(colour(100, 10).g, 0);     // a bar above the canvas
}

// As the window shows it: the banner in its own strip along the bottom, the canvas whole above it.
TEST(Screenshot, ABannerHasItsStripBelowTheCanvas) {
    Engine engine({TIGA_TEST_CONTENT, ""});
    GameObject& floor = engine.newScene("Shot").AddChild("Floor");  // the canvas's bottom tenth, red
    floor.rect.anchorMin = {0, 0};
    floor.rect.anchorMax = {1, 0.1f};
    floor.rect.sizeDelta = {0, 0};
    floor.AddComponent<Image>().color = {1, 0, 0, 1};
    HouseAdsSettings settings;
    settings.loadSeconds = 0;
    settings.banners.push_back({nullptr, "", "", {0, 0, 1, 1}, ""});
    auto ads = std::make_unique<HouseAds>(settings, kCanvasSize);
    Input input;
    ads->LoadBanner(ads->CreateBanner("banner", ads->adaptiveBannerSize()), {});
    ads->update(0.1, input);
    engine.services().ads = std::move(ads);
    std::string error;
    ASSERT_TRUE(saveScreenshot(engine, shotFile(), 1280, 720, error)) << error;
    SurfacePtr pixels = readBack(shotFile());
    ASSERT_TRUE(pixels) << IMG_GetError();
    // 1280 x 720 with a banner 90 units high: a strip of 60 pixels, the canvas 660 high above it.
    EXPECT_EQ(colourAt(pixels, 640, 700).b, 255) << "the banner";
    EXPECT_EQ(colourAt(pixels, 640, 700).r, 0);
    EXPECT_EQ(colourAt(pixels, 640, 650).r, 255) << "the canvas's bottom, just above the strip";
    EXPECT_EQ(colourAt(pixels, 640, 650).b, 0);
    EXPECT_EQ(colourAt(pixels, 640, 300).g, 255) << "the bare canvas";
    EXPECT_EQ(colourAt(pixels, 20, 300).g, 0) << "a bar beside the narrower canvas";
}

TEST(Screenshot, AFileThatCannotBeWrittenIsAnErrorThatNamesIt) {
    Engine engine({TIGA_TEST_CONTENT, ""});
    engine.newScene("Shot");
    std::string error;
    EXPECT_FALSE(saveScreenshot(engine, "/no/such/folder/shot.png", 64, 36, error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace tiga
