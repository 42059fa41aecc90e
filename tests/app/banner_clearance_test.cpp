// Nothing of a game under the advert banner: every shipped game scene, played with the banner on, in
// landscape, 4:3 and portrait windows. Each picture and text the scene draws, mapped through the window's
// layout, stays clear of the banner's strip, and the banner is really there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/sdl/viewport.h"

namespace tiga {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> gameScenes() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TIGA_TEST_CONTENT) / "scenes")) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.starts_with("CS_Game")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An item's window rectangle (left, top, right, bottom in pixels) where the layout puts its space.
Rect onWindow(const DrawItem& item, const ScreenLayout& layout) {
    const Viewport& view = item.space == DrawSpace::Banner ? layout.banner : layout.canvas;
    Vec2 first = view.toPixels(item.corners[0]);
    Rect r{first, first};
    for (Vec2 corner : item.corners) {
        Vec2 p = view.toPixels(corner);
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

// More than a hair's breadth of overlap.
bool overlaps(const Rect& a, const Rect& b) {
    constexpr float kHair = 0.5f;
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kHair &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kHair;
}

std::string described(const DrawItem& item) {
    if (item.kind == DrawKind::Text) return "the text \"" + item.text + "\"";
    return item.sprite ? "the picture " + item.sprite->file.filename().string() : "a plain colour";
}

struct Window {
    int width, height;
};

TEST(BannerClearance, NoGameSceneDrawsUnderTheBanner) {
    const Window windows[] = {{1280, 720}, {1024, 768}, {800, 1280}};
    std::vector<std::string> scenes = gameScenes();
    ASSERT_GT(scenes.size(), 30u) << "the shipped game scenes were not found";
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        RunOptions options;
        options.contentDir = TIGA_TEST_CONTENT;
        options.scene = scene;
        std::ostringstream out, err;
        Runner runner(options, out, err);
        // The banner the start menu would have made, and the game's first moments played under it.
        AdService& ads = *runner.engine().services().ads;
        ads.LoadBanner(ads.CreateBanner("banner", ads.adaptiveBannerSize()), {});
        ASSERT_EQ(runner.runText("wait 2\n", "banner.run"), 0) << out.str() << err.str();
        DrawList list;
        buildDrawList(runner.engine(), list);
        ASSERT_GT(list.banner.y, 0) << "no banner shows";
        for (const Window& w : windows) {
            SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
            ScreenLayout layout = layoutScreen(w.width, w.height, list.canvas, list.banner);
            ASSERT_TRUE(layout.hasBanner());
            size_t bannerItems = 0;
            for (const DrawItem& item : list) {
                Rect r = onWindow(item, layout);
                if (item.space == DrawSpace::Banner) {
                    ++bannerItems;
                    EXPECT_FALSE(overlaps(r, {{0, 0}, {static_cast<float>(w.width), layout.bannerStrip.min.y}}))
                        << "the banner's " << described(item) << " reaches above its strip";
                } else {
                    EXPECT_FALSE(overlaps(r, layout.bannerStrip)) << described(item) << " lies under the banner";
                }
            }
            EXPECT_GT(bannerItems, 0u);
        }
    }
}

}  // namespace
}  // namespace tiga
