// Tests for sliced pictures: a 16 x 16 picture whose nine parts each have their own blue (and whose
// corners have a pattern of their own), drawn upright, cut by fills, turned, shrunk, and with bad
// border files; checked pixel by pixel on a surface the size of the canvas.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_handles.h"
#include "tests/support/box.h"
#include "tests/support/painted_screen.h"

namespace tiga {
namespace {

constexpr int kSide = 16;
constexpr int kLeft = 6, kTop = 5, kRight = 4, kBottom = 3;  // the picture's border, all sides different

// The nine parts, row by row from the top left: 0 1 2 / 3 4 5 / 6 7 8.
int partOf(int x, int y) {
    int column = x < kLeft ? 0 : x < kSide - kRight ? 1 : 2;
    int row = y < kTop ? 0 : y < kSide - kBottom ? 1 : 2;
    return row * 3 + column;
}
bool isCorner(int part) { return part == 0 || part == 2 || part == 6 || part == 8; }
Uint8 blueOf(int part) { return static_cast<Uint8>(40 + 20 * part); }

// A corner's pixels differ from each other, so a corner shifted or stretched by one pixel shows.
SDL_Color pictureColour(int x, int y) {
    int part = partOf(x, y);
    if (!isCorner(part)) return {0, 0, blueOf(part), 255};
    return {static_cast<Uint8>(30 + 35 * (x % 6)), static_cast<Uint8>(30 + 35 * (y % 6)), blueOf(part), 255};
}

// The part a painted pixel shows, or -1 (the black background, or a colour of no part).
int partShown(SDL_Color c) {
    int part = static_cast<int>(std::lround((c.b - 40) / 20.0));
    return part >= 0 && part < 9 && std::abs(c.b - blueOf(part)) <= 2 ? part : -1;
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string text(SDL_Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// A scene painted into a surface of the canvas's own size (one pixel per canvas unit), over black.
struct Screen : PaintedScreen {
    explicit Screen(const std::filesystem::path& content, int width = 1920, int height = 1080) : PaintedScreen(content, width, height) {
        painter.background = {0, 0, 0, 1};
    }

    Image& slab(Vec2 at, Vec2 size) {
        Image& image = box(root, "Slab", at, size).AddComponent<Image>();
        image.sprite = engine.resources().sprite("images/slab");
        return image;
    }
    // A point of the first item's unit square (u right, v up), as the pixel it lands on.
    SDL_Color at(Vec2 uv) const {
        const auto& c = list[0].corners;
        Vec2 p = view.toPixels(c[0] + (c[1] - c[0]) * uv.x + (c[3] - c[0]) * uv.y);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Every pixel whose centre lies inside the first item by more than `margin` pixels on all sides.
    template <class F>
    void forEachPixelInside(float margin, F f) const {
        const auto& c = list[0].corners;
        Vec2 o = view.toPixels(c[0]), a = view.toPixels(c[1]) - o, b = view.toPixels(c[3]) - o;
        float det = a.x * b.y - a.y * b.x, across = std::hypot(a.x, a.y), up = std::hypot(b.x, b.y);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                Vec2 d = Vec2{x + 0.5f, y + 0.5f} - o;
                float u = (d.x * b.y - d.y * b.x) / det * across, v = (a.x * d.y - a.y * d.x) / det * up;
                if (u > margin && u < across - margin && v > margin && v < up - margin) f(pixel(x, y));
            }
    }
};

// What an upright slab over `area` (window pixels) must show: its borders `left` ... `bottom` pixels
// wide, the picture's own pixels in the corners when `exactCorners` (each picture pixel `texel` window
// pixels on a side), the right part everywhere else, and black past a fill's cut (`shownWidth` pixels
// from the left, `shownHeight` from the bottom) and all round it.
struct Expected {
    SDL_Rect area;
    int left = kLeft, top = kTop, right = kRight, bottom = kBottom;
    int texel = 1;
    bool exactCorners = true;
    int shownWidth = -1, shownHeight = -1;  // -1: all of it
};

::testing::AssertionResult showsSlab(const Screen& s, const Expected& e) {
    int shownWidth = e.shownWidth < 0 ? e.area.w : e.shownWidth, shownHeight = e.shownHeight < 0 ? e.area.h : e.shownHeight;
    for (int y = e.area.y - 1; y <= e.area.y + e.area.h; ++y)
        for (int x = e.area.x - 1; x <= e.area.x + e.area.w; ++x) {
            int dx = x - e.area.x, dy = y - e.area.y, fromRight = e.area.w - 1 - dx, fromBottom = e.area.h - 1 - dy;
            SDL_Color got = s.pixel(x, y);
            auto where = [&] { return "pixel " + std::to_string(dx) + "," + std::to_string(dy) + " of the slab: "; };
            if (dx < 0 || dy < 0 || fromRight < 0 || fromBottom < 0 || dx >= shownWidth || fromBottom >= shownHeight) {
                if (partShown(got) != -1) return ::testing::AssertionFailure() << where() << "expected black, found " << text(got);
                continue;
            }
            int column = dx < e.left ? 0 : fromRight < e.right ? 2 : 1;
            int row = dy < e.top ? 0 : fromBottom < e.bottom ? 2 : 1;
            int part = row * 3 + column;
            if (e.exactCorners && isCorner(part)) {
                int px = column == 0 ? dx / e.texel : kSide - 1 - fromRight / e.texel;
                int py = row == 0 ? dy / e.texel : kSide - 1 - fromBottom / e.texel;
                if (!same(got, pictureColour(px, py)))
                    return ::testing::AssertionFailure() << where() << "expected the picture's pixel " << px << "," << py << " ("
                                                         << text(pictureColour(px, py)) << "), found " << text(got);
            } else if (partShown(got) != part) {
                return ::testing::AssertionFailure() << where() << "expected part " << part << ", found " << text(got);
            }
        }
    return ::testing::AssertionSuccess();
}

// The window pixels of a rectangle put on the canvas by its lower-left corner, one pixel per unit.
SDL_Rect windowArea(Vec2 at, Vec2 size) {
    return {static_cast<int>(at.x), static_cast<int>(1080 - at.y - size.y), static_cast<int>(size.x), static_cast<int>(size.y)};
}

// A content folder of its own with the slab and its border file.
class NineSlice : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tiga-slices-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "images");
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                SDL_Color c = pictureColour(x, y);
                SDL_Rect dot{x, y, 1, 1};
                SDL_FillRect(picture.get(), &dot, SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a));
            }
        ASSERT_EQ(IMG_SavePNG(picture.get(), (dir / "images/slab.png").c_str()), 0) << IMG_GetError();
        border("{\"border\": [6, 5, 4, 3]}");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void border(const std::string& json) { std::ofstream(dir / "images/slab.json") << json; }

    std::filesystem::path dir;
};

// The pixels of the four corners of an upright slab, row by row.
std::vector<Uint32> cornerPixels(const Screen& s, const Expected& e) {
    std::vector<Uint32> out;
    auto block = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                SDL_Color c = s.pixel(x, y);
                out.push_back((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
            }
    };
    const SDL_Rect& a = e.area;
    block(a.x, a.y, e.left, e.top);
    block(a.x + a.w - e.right, a.y, e.right, e.top);
    block(a.x, a.y + a.h - e.bottom, e.left, e.bottom);
    block(a.x + a.w - e.right, a.y + a.h - e.bottom, e.right, e.bottom);
    return out;
}

TEST_F(NineSlice, CornersKeepTheirPixelsAtEverySize) {
    // Drawn at its own size, then wider, then taller and wider at once: the corners are the picture's
    // own pixels every time. A picture of half a pixel per canvas unit has corners twice the size,
    // smoothed as they are enlarged, and the same pixels at every size.
    for (int texel : {1, 2}) {
        SCOPED_TRACE(texel == 1 ? "one pixel per unit" : "half a pixel per unit");
        if (texel == 2) border("{\"border\": [6, 5, 4, 3], \"pixelsPerUnit\": 0.5}");
        std::vector<Uint32> firstCorners;
        for (Vec2 size : {Vec2{16, 16}, Vec2{250, 40}, Vec2{333, 211}}) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
            Screen s(dir);
            Vec2 at{101, 203};
            s.slab(at, size * static_cast<float>(texel));
            s.paint();
            Expected e{windowArea(at, size * static_cast<float>(texel))};
            e.left *= texel, e.top *= texel, e.right *= texel, e.bottom *= texel, e.texel = texel;
            e.exactCorners = texel == 1;
            EXPECT_TRUE(showsSlab(s, e));
            std::vector<Uint32> corners = cornerPixels(s, e);
            if (firstCorners.empty())
                firstCorners = corners;
            else
                EXPECT_EQ(corners, firstCorners);
        }
    }
}

TEST_F(NineSlice, ASlabSmallerThanItsBordersShrinksThemAlike) {
    // 5 wide for borders of 6 + 4: 3 and 2, no middle; the height keeps its borders.
    Screen s(dir);
    s.slab({300, 300}, {5, 16});
    s.paint();
    EXPECT_TRUE(showsSlab(s, {windowArea({300, 300}, {5, 16}), 3, kTop, 2, kBottom, 1, false}));
    EXPECT_EQ(s.list[0].border, (SpriteBorder{3, kTop, 2, kBottom}));
}

TEST_F(NineSlice, AStraightFillCutsTheBarAtItsEndAndKeepsItsStart) {
    struct Case {
        FillMethod method;
        float amount;
    };
    // Ends inside the near border, in the middle, inside the far border, and not at all.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0.02f}, {FillMethod::Horizontal, 0.5f}, {FillMethod::Horizontal, 0.99f},
        {FillMethod::Horizontal, 1},     {FillMethod::Vertical, 0.01f},   {FillMethod::Vertical, 0.5f},
        {FillMethod::Vertical, 0.99f},   {FillMethod::Vertical, 1},
    };
    for (const Case& c : cases) {
        bool across = c.method == FillMethod::Horizontal;
        SCOPED_TRACE((across ? "horizontal " : "vertical ") + std::to_string(c.amount));
        Vec2 at{400, 300}, size = across ? Vec2{200, 40} : Vec2{40, 200};
        Screen s(dir);
        Image& bar = s.slab(at, size);
        bar.fillMethod = c.method;
        bar.fillAmount = c.amount;
        s.paint();
        Expected e{windowArea(at, size)};
        (across ? e.shownWidth : e.shownHeight) = static_cast<int>(std::lround(200 * c.amount));
        EXPECT_TRUE(showsSlab(s, e));
    }
}

TEST_F(NineSlice, TurnedSlabsPutEveryPartInItsPlace) {
    // The middle of each part, in the 200 x 120 slab's unit square (v up).
    const float us[3] = {3 / 200.f, 0.5f, 1 - 2 / 200.f}, vs[3] = {1 - 2.5f / 120, 0.5f, 1.5f / 120};
    for (float rotation : {90.f, 180.f, 33.f}) {
        SCOPED_TRACE(rotation);
        Screen s(dir);
        GameObject& o = s.slab({960, 540}, {200, 120}).gameObject();
        o.rect.pivot = {0.5f, 0.5f};
        o.rect.rotation = rotation;
        s.paint();
        for (int part = 0; part < 9; ++part) EXPECT_EQ(partShown(s.at({us[part % 3], vs[part / 3]})), part) << "part " << part;
    }
}

TEST_F(NineSlice, PiecesMeetWithNoGapAndNoOverlapAndAllTakeTheTint) {
    // A plain white picture at half alpha over black: a pixel left bare stays black, one drawn twice
    // comes out lighter. A quarter-size window puts every edge between pixels.
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white.get(), (dir / "images/plain.png").c_str()), 0) << IMG_GetError();
    std::ofstream(dir / "images/plain.json") << "{\"border\": [6, 5, 4, 3], \"pixelsPerUnit\": 0.25}";
    for (float rotation : {0.f, 33.f}) {
        SCOPED_TRACE(rotation);
        Screen s(dir, 480, 270);
        GameObject& o = box(s.root, "Plain", {1001.3f, 522.7f}, {333.3f, 210.9f});
        o.rect.pivot = {0.5f, 0.5f};
        o.rect.rotation = rotation;
        Image& image = o.AddComponent<Image>();
        image.sprite = s.engine.resources().sprite("images/plain");
        image.color = {0.5f, 1, 1, 0.5f};
        s.paint();
        ASSERT_FALSE(s.list[0].border.empty());
        int wrong = 0, seen = 0;
        // The outer edges of triangles may be a pixel off; the seams inside may not.
        s.forEachPixelInside(1.5f, [&](SDL_Color c) {
            ++seen;
            wrong += std::abs(c.r - 64) > 2 || std::abs(c.g - 128) > 2 || std::abs(c.b - 128) > 2;
        });
        EXPECT_GT(seen, 3000);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(NineSlice, ABadBorderFileIsSaidOnceAndThePictureDrawnWhole) {
    struct Case {
        const char* file;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"border: 6 5 4 3", "not valid JSON"},
        {"[6, 5, 4, 3]", "expected {\"border\": [left, top, right, bottom]}, found [6,5,4,3]"},
        {"{}", "border: expected four numbers [left, top, right, bottom], found none"},
        {"{\"border\": [6, 5, 4]}", "border: expected four numbers of at least 0 [left, top, right, bottom], found [6,5,4]"},
        {"{\"border\": [6, -5, 4, 3]}", "border: expected four numbers of at least 0"},
        {"{\"border\": [6, \"5\", 4, 3]}", "border: expected four numbers of at least 0"},
        {"{\"border\": [10, 5, 7, 3]}", "border: expected left + right within the picture's width of 16 pixels, found 10 + 7"},
        {"{\"border\": [6, 9, 4, 8]}", "border: expected top + bottom within the picture's height of 16 pixels, found 9 + 8"},
        {"{\"border\": [6, 5, 4, 3], \"pixelsPerUnit\": 0}", "pixelsPerUnit: expected a number above 0, found 0"},
        {"{\"border\": [6, 5, 4, 3], \"pixelPerUnit\": 2}", "pixelPerUnit: unknown field of a border file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        border(c.file);
        Screen s(dir);
        Image& image = s.slab({400, 300}, {160, 160});
        EXPECT_TRUE(s.engine.resources().sprite("images/slab")->border.empty());
        s.paint();
        s.paint();
        // A fifth of the way across is still the left border of a whole picture; sliced it would be the middle.
        EXPECT_EQ(partShown(s.at({0.2f, 0.5f})), 3);
        EXPECT_TRUE(image.sprite->border.empty());
        int said = 0;
        for (const LogEntry& e : s.engine.log().entries())
            if (e.message.find("slab.json") != std::string::npos) {
                ++said;
                EXPECT_NE(e.message.find(c.said), std::string::npos) << e.message;
            }
        EXPECT_EQ(said, 1);
    }
}

}  // namespace
}  // namespace tiga
