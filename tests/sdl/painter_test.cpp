// Tests for the painter: scenes built in code, painted by the software renderer into a small surface,
// checked pixel by pixel.
#include "platform/sdl/painter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/sdl_handles.h"
#include "tests/support/box.h"
#include "tests/support/painted_screen.h"

namespace tiga {
namespace {

// Builds small scenes in code, paints them and reads pixels back from the surface. A test puts
// images or texts into a Screen, calls paint(), and only then samples with at(), pixel() or ink();
// a change made after a paint shows in the next one. looks() judges a sample against the wanted
// colour. Where caching or a fault is the point, the tests also read the painter's counters and
// the engine's log, usually after several paints, since work or messages repeated with each paint
// would show up there.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// A scene and a surface of a quarter of the canvas (one pixel is four canvas units), painted on demand.
struct Screen : PaintedScreen {
    explicit Screen(const std::filesystem::path& content = TIGA_TEST_CONTENT, int width = 480, int height = 270)
        : PaintedScreen(content, width, height) {}

    // Gives back the image itself, so that a test can still set its fill, sprite or pivot before
    // painting. The colour also tints a sprite, so white leaves a picture as it is.
    Image& image(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color) {
        Image& i = box(parent, name, at, size).AddComponent<Image>();
        i.color = color;
        return i;
    }
    // The text is black because ink() finds it by its darkness on the white background; a test
    // that changes the colour must pick one with little green.
    Text& text(const std::string& content, Vec2 at, Vec2 size, int fontSize) {
        Text& t = box(root, "Text", at, size).AddComponent<Text>();
        t.text = content;
        t.fontSize = fontSize;
        t.color = kBlack;
        return t;
    }
    // Canvas y runs up and pixel y runs down, and the cast drops the fraction. At the default size
    // (402, 202) becomes 100.5, 219.5 and so pixel 100, 219.
    SDL_Color at(Vec2 canvasPoint) const {
        Vec2 p = view.toPixels(canvasPoint);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The pixel rectangle of the ink (black or red) on the white background: x0, y0, x1, y1 (inclusive).
    SDL_Rect ink() const {
        // Starts inside out, so that the first ink pixel sets all four values. Without ink, w
        // stays -1 and x the surface's width, so w < x means nothing was drawn. w and h hold the
        // last column and row here, not a size.
        SDL_Rect r{surface->w, surface->h, -1, -1};
        // Green is the channel that black and red both lack and white has in full, so a smoothed
        // edge pixel counts as ink once the text covers about half of it.
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixel(x, y).g < 128) r = {std::min(r.x, x), std::min(r.y, y), std::max(r.w, x), std::max(r.h, y)};
        return r;
    }
};

// Within a step or two of rounding from the expected colour.
::testing::AssertionResult looks(SDL_Color got, Color want) {
    // A wanted 0.5 is 127.5, so readings from 125 to 130 pass. Alpha is not compared.
    auto off = [](Uint8 g, float w) { return std::abs(g - w * 255) > 3; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " wanted "
                                             << want.r * 255 << "," << want.g * 255 << "," << want.b * 255;
    return ::testing::AssertionSuccess();
}

TEST(Painter, AnImageFillsItsRectangleAndNothingElse) {
    Screen s;
    s.image(s.root, "Box", {400, 200}, {400, 400}, kRed);
    s.paint();
    // The corner samples lie half a pixel inside: 402 and 798 fall in columns 100 and 199, the
    // box's first and last. The points of the next loop, such as 396 (column 99) and 804 (column
    // 201), fall just outside.
    for (Vec2 p : {Vec2{402, 202}, Vec2{798, 598}, Vec2{600, 400}}) EXPECT_TRUE(looks(s.at(p), kRed)) << p.x << "," << p.y;
    for (Vec2 p : {Vec2{396, 400}, Vec2{804, 400}, Vec2{600, 196}, Vec2{600, 604}})
        EXPECT_TRUE(looks(s.at(p), Color::white())) << p.x << "," << p.y;
}

TEST(Painter, LaterSiblingsAndChildrenCoverWhatCameBeforeHiddenOnesDoNot) {
    Screen s;
    GameObject& below = s.image(s.root, "Below", {0, 0}, {800, 800}, kRed).gameObject();
    s.image(below, "Child", {0, 0}, {200, 200}, kGreen);
    s.image(s.root, "Above", {400, 0}, {800, 800}, kBlue);
    // Covers the whole canvas after Below and Above, so their samples would come out black if an
    // inactive object were painted.
    s.image(s.root, "Hidden", {0, 0}, {1920, 1080}, kBlack).gameObject().SetActive(false);
    GameObject& kept = s.image(s.root, "Kept", {1000, 0}, {100, 100}, kGreen).gameObject();
    // Kept and Last share one rectangle and Last is added later, so by sibling order alone red
    // would cover green.
    s.engine.DontDestroyOnLoad(kept);
    s.image(s.root, "Last", {1000, 0}, {100, 100}, kRed);
    s.paint();
    EXPECT_TRUE(looks(s.at({100, 100}), kGreen));
    EXPECT_TRUE(looks(s.at({300, 300}), kRed));
    EXPECT_TRUE(looks(s.at({600, 300}), kBlue));
    EXPECT_TRUE(looks(s.at({1050, 50}), kGreen));  // the kept objects come after the scene
}

TEST(Painter, AlphaBlendsOverWhatIsBelow) {
    Screen s;
    s.image(s.root, "Below", {0, 0}, {800, 800}, kBlue);
    s.image(s.root, "Above", {0, 0}, {400, 400}, {1, 0, 0, 0.5f});
    s.paint();
    // Half of the red and half of the blue below: 1 * 0.5 and 1 * (1 - 0.5), with no green from
    // either.
    EXPECT_TRUE(looks(s.at({200, 200}), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(looks(s.at({600, 600}), kBlue));
}

TEST(Painter, FillsShowTheirPartOfTheRectangle) {
    struct Case {
        FillMethod method;
        float amount;
        std::vector<Vec2> inked, bare;  // in the rectangle's unit square
        bool clockwise = true;
    };
    // Horizontal fills grow from the left, vertical ones from the bottom, radial ones from the top
    // centre around the middle. The samples sit close to the cut: 0.45 of a turn is 162 degrees,
    // and the points (0.7, 0.05) and (0.55, 0.05) lie at about 156 and 174 degrees, one on each
    // side of it.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, 0.5f, {{0.05f, 0.5f}, {0.45f, 0.5f}}, {{0.55f, 0.5f}, {0.95f, 0.5f}}},
        {FillMethod::Vertical, 0.25f, {{0.5f, 0.05f}, {0.5f, 0.2f}}, {{0.5f, 0.3f}, {0.5f, 0.95f}}},
        {FillMethod::Radial, 0.25f, {{0.75f, 0.75f}, {0.55f, 0.95f}, {0.95f, 0.55f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}, {0.45f, 0.95f}}},
        {FillMethod::Radial, 0.75f, {{0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}, {0.05f, 0.45f}},
         {{0.25f, 0.75f}, {0.05f, 0.55f}}},
        {FillMethod::Radial, 0.1f, {{0.55f, 0.9f}}, {{0.9f, 0.9f}, {0.45f, 0.9f}}},
        {FillMethod::Radial, 0.45f, {{0.95f, 0.05f}, {0.7f, 0.05f}}, {{0.55f, 0.05f}, {0.25f, 0.25f}}},
        {FillMethod::Radial, 1, {{0.05f, 0.05f}, {0.45f, 0.95f}, {0.95f, 0.05f}}, {}},
        // Counterclockwise: the same sweeps in a mirror, from the top to the left first.
        {FillMethod::Radial, 0.25f, {{0.25f, 0.75f}, {0.45f, 0.95f}, {0.05f, 0.55f}},
         {{0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.55f, 0.95f}}, false},
        {FillMethod::Radial, 0.1f, {{0.45f, 0.9f}}, {{0.1f, 0.9f}, {0.55f, 0.9f}}, false},
        {FillMethod::Radial, 0.75f, {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.95f, 0.45f}},
         {{0.75f, 0.75f}, {0.95f, 0.55f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount << (c.clockwise ? "" : " counterclockwise"));
        Screen s;
        Image& image = s.image(s.root, "Fill", {400, 200}, {400, 400}, kRed);
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.fillClockwise = c.clockwise;
        s.paint();
        // Maps the unit square onto the image at (400, 200), 400 on a side. For the half fill,
        // 0.45 becomes 580 and 0.55 becomes 620, five pixels to either side of the cut at 600.
        auto canvas = [](Vec2 uv) { return Vec2{400 + 400 * uv.x, 200 + 400 * uv.y}; };
        for (Vec2 p : c.inked) EXPECT_TRUE(looks(s.at(canvas(p)), kRed)) << p.x << "," << p.y;
        for (Vec2 p : c.bare) EXPECT_TRUE(looks(s.at(canvas(p)), Color::white())) << p.x << "," << p.y;
    }
}

// A picture turned by a quarter lies square on the window again: its halves must turn with it (the
// renderer's own shortcut for square triangles would stretch one column of it over the whole box).
TEST(Painter, APictureTurnedByQuartersShowsItsHalvesTurned) {
    struct Case {
        float rotation;
        Vec2 redAt, blueAt;  // canvas points 100 from the centre
    };
    // Positive rotation is counterclockwise: at 90 degrees the red left half, at (-100, 0), comes
    // to lie below the centre, at (0, -100).
    const Case cases[] = {{0, {-100, 0}, {100, 0}}, {90, {0, -100}, {0, 100}}, {180, {100, 0}, {-100, 0}}, {270, {0, 100}, {0, -100}}};
    for (const Case& c : cases) {
        Screen s(TIGA_TEST_FIXTURES "/sdl");
        Image& image = s.image(s.root, "Halves", {960, 540}, {400, 400}, Color::white());
        // The position places the pivot, so this also puts the picture's middle at (960, 540),
        // from which the sample points are measured.
        image.gameObject().rect.pivot = {0.5f, 0.5f};  // turned about its centre
        image.sprite = s.engine.resources().sprite("images/halves");
        ASSERT_TRUE(image.sprite);
        image.gameObject().rect.rotation = c.rotation;
        s.paint();
        Vec2 centre{960, 540};
        EXPECT_TRUE(looks(s.at(centre + c.redAt), {230 / 255.f, 30 / 255.f, 30 / 255.f, 1})) << c.rotation;
        EXPECT_TRUE(looks(s.at(centre + c.blueAt), {30 / 255.f, 60 / 255.f, 230 / 255.f, 1})) << c.rotation;
    }
}

TEST(Painter, ARotatedQuadTurnsAboutItsPivot) {
    Screen s;
    GameObject& diamond = s.image(s.root, "Diamond", {960, 540}, {400, 400}, kRed).gameObject();
    diamond.rect.pivot = {0.5f, 0.5f};
    diamond.rect.rotation = 45;
    s.paint();
    // Its corners now point along the axes, 283 units out; its edges cut the old square's corners off.
    for (Vec2 p : {Vec2{960, 540}, Vec2{960 + 260, 540}, Vec2{960, 540 - 260}}) EXPECT_TRUE(looks(s.at(p), kRed)) << p.x << "," << p.y;
    // The unturned square reaches 200 each way and would cover these points. The diamond holds
    // only points whose distances across and up add to less than 283, and here they add to 360.
    for (Vec2 p : {Vec2{960 + 180, 540 + 180}, Vec2{960 - 180, 540 - 180}})
        EXPECT_TRUE(looks(s.at(p), Color::white())) << p.x << "," << p.y;
}

TEST(Painter, PortraitTargetsGetBarsAboveAndBelowTheCanvas) {
    // The canvas is fitted to the width: 1080 * 108 / 1920 is about 61 rows, centred in 192, so
    // roughly rows 66 to 126. Row 96 is inside it, rows 10 and 182 are in the bars, which stay
    // black whatever the background.
    Screen s(TIGA_TEST_CONTENT, 108, 192);
    s.painter.background = kBlue;
    s.paint();
    EXPECT_TRUE(looks(s.pixel(54, 10), kBlack));
    EXPECT_TRUE(looks(s.pixel(54, 96), kBlue));
    EXPECT_TRUE(looks(s.pixel(54, 182), kBlack));
}

TEST(Painter, ButtonStatesTintTheirImage) {
    struct Case {
        const char* what;
        std::function<void(Screen&, Button&)> act;
        Color seen;  // over a black background
    };
    // The middle of the button, used both to press it and to read its colour.
    Vec2 on{200, 200};
    const std::vector<Case> cases = {
        {"normal", [](Screen&, Button&) {}, Color::white()},
        {"pressed: darker", [&](Screen& s, Button&) { s.engine.input().pointerPress(on); }, {0.7f, 0.7f, 0.7f, 1}},
        {"disabled: its colour, half seen", [](Screen&, Button& b) { b.interactable = false; }, {0.39f, 0.39f, 0.39f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        // Over black, a translucent tint only darkens; over white, the background would shine
        // through and raise the 0.39 wanted for the disabled button.
        s.painter.background = kBlack;
        Image& image = s.image(s.root, "Button", {100, 100}, {200, 200}, Color::white());
        Button& button = image.gameObject().AddComponent<Button>();
        // Starts each case with the pointer well off the button, which spans 100 to 300, so that
        // only the case's own act can bring it there.
        s.engine.input().pointerMove({1800, 1000});
        c.act(s, button);
        // The order matters: the act changes only the input or the button, and a frame has to run
        // before the paint for that change to reach the image's tint.
        s.engine.frame(1 / 60.f);
        s.paint();
        EXPECT_TRUE(looks(s.at(on), c.seen));
    }
}

// A content folder of its own with a picture (red left half, green right half) and a file that is no picture.
class PainterPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders, which TearDown deletes whole.
        dir = std::filesystem::temp_directory_path() /
              ("tiga-painter-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "images");
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect left{0, 0, 4, 8}, right{4, 0, 4, 8};
        SDL_FillRect(picture.get(), &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        SDL_FillRect(picture.get(), &right, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
        // A fatal failure here keeps the test's body from running, so no test goes on to judge a
        // picture that was never written.
        ASSERT_EQ(IMG_SavePNG(picture.get(), (dir / "images/halves.png").c_str()), 0) << IMG_GetError();
        // The file exists and has a picture's extension, so the fault appears when it is decoded,
        // not when it is looked for.
        std::ofstream(dir / "images/broken.png") << "not a picture";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Image& picture(Screen& s, const char* path, Color color = Color::white()) {
        Image& image = s.image(s.root, "Picture", {400, 200}, {400, 400}, color);
        image.sprite = s.engine.resources().sprite(path);
        return image;
    }
    std::filesystem::path dir;
};

TEST_F(PainterPictures, APictureIsScaledToItsRectangleAndTinted) {
    Screen s(dir);
    // The tint multiplies each channel: the red half becomes 0.5 red, while the green half has no
    // red to lose and stays pure green.
    Image& image = picture(s, "images/halves", {0.5f, 1, 1, 1});
    s.paint();
    EXPECT_TRUE(looks(s.at({500, 400}), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(looks(s.at({700, 400}), kGreen));

    // A part of the picture, not the picture squeezed: a half-filled one shows only its left half.
    image.fillMethod = FillMethod::Horizontal;
    // The cut falls at 600. Were the whole picture squeezed into the left half, its green would
    // begin at 500 and the sample at 580 would be green instead of red.
    image.fillAmount = 0.5f;
    s.paint();
    EXPECT_TRUE(looks(s.at({580, 400}), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(looks(s.at({620, 400}), Color::white()));

    // Turned half round, drawn as triangles: sides swapped, tinted once.
    image.fillMethod = FillMethod::None;
    image.gameObject().rect.pivot = {0.5f, 0.5f};
    // With the pivot now in the middle, the position moves from the corner (400, 200) to the
    // centre (600, 400), so the picture still covers the same square.
    image.gameObject().rect.anchoredPosition = {600, 400};
    image.gameObject().rect.rotation = 180;
    s.paint();
    EXPECT_TRUE(looks(s.at({500, 400}), kGreen));
    // A tint applied twice would leave 0.25 here instead of 0.5.
    EXPECT_TRUE(looks(s.at({700, 400}), {0.5f, 0, 0, 1}));
    // Three paints with different fills and rotations share one load.
    EXPECT_EQ(s.painter.stats().picturesLoaded, 1);
}

TEST_F(PainterPictures, APictureThatWillNotLoadIsSaidOnceAndDrawnAsItsColour) {
    Screen s(dir);
    picture(s, "images/broken", kBlue);
    s.paint();
    // The second paint is what would repeat the message if the failure were not remembered.
    s.paint();
    EXPECT_TRUE(looks(s.at({600, 400}), kBlue));
    int said = 0;
    for (const LogEntry& e : s.engine.log().entries()) said += e.message.find("broken.png") != std::string::npos;
    EXPECT_EQ(said, 1);
    // The counter leaves out pictures that failed.
    EXPECT_EQ(s.painter.stats().picturesLoaded, 0);
}

TEST(PainterText, AlignmentPlacesTheInkInItsBox) {
    struct Case {
        TextAlignment alignment;
        int column, row;  // 0, 1, 2: left, centre, right; upper, middle, lower
    };
    // The box spans pixels 40..439 across and 60..209 down.
    for (Case c : {Case{TextAlignment::UpperLeft, 0, 0}, Case{TextAlignment::MiddleCenter, 1, 1},
                   Case{TextAlignment::LowerRight, 2, 2}, Case{TextAlignment::MiddleRight, 2, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Screen s;
        s.text("Hello", {160, 240}, {1600, 600}, 100).alignment = c.alignment;
        s.paint();
        SDL_Rect ink = s.ink();
        // Stops here when nothing was drawn, as the centre of an empty ink rectangle means
        // nothing.
        ASSERT_GE(ink.w, ink.x) << "no ink";
        float across = (ink.x + ink.w) / 2.0f, down = (ink.y + ink.h) / 2.0f;
        // Assumes ink about 60 pixels wide and 30 high, so a text at the left is centred near 40 +
        // 30 = 70. The tolerances of 16 and 10 absorb the font's real measures, yet stay far below
        // the 170 and 60 pixels between neighbouring places.
        float wantAcross[] = {40 + 30, 240, 440 - 30}, wantDown[] = {60 + 15, 135, 210 - 15};
        EXPECT_NEAR(across, wantAcross[c.column], 16);
        EXPECT_NEAR(down, wantDown[c.row], 10);
    }
}

TEST(PainterText, LongTextsWrapAtTheBoxAndBestFitShrinksThemIntoIt) {
    const std::string words = "the quick brown fox jumps over the lazy dog and runs far away";
    Screen one;
    // The box is 400 pixels wide, enough for one line, whose height then serves as the measure for
    // the wrapped text.
    one.text(words, {160, 440}, {1600, 200}, 40);
    one.paint();
    SDL_Rect line = one.ink();

    Screen wrapped;
    wrapped.text(words, {760, 140}, {400, 800}, 40);
    wrapped.paint();
    SDL_Rect lines = wrapped.ink();
    EXPECT_GE(lines.x, 190);  // the box spans pixels 190..289
    EXPECT_LE(lines.w, 290);
    // More than three times the single line's height cannot come from one or two lines, so the
    // words really were broken up.
    EXPECT_GT(lines.h - lines.y, 3 * (line.h - line.y));

    // Too large for its box: spills out of it, unless best fit shrinks it until it fits.
    for (bool bestFit : {false, true}) {
        SCOPED_TRACE(bestFit);
        Screen s;
        s.text(words, {760, 440}, {400, 200}, 60).bestFit = bestFit;  // pixels 190..289 across, 110..159 down
        s.paint();
        SDL_Rect ink = s.ink();
        bool inside = ink.x >= 190 && ink.w <= 290 && ink.y >= 110 && ink.h <= 160;
        // Checked both ways: without best fit the text must spill out, which shows that the size
        // is truly too large and that the shrinking is what makes it fit.
        EXPECT_EQ(inside, bestFit) << ink.x << "," << ink.y << " " << ink.w << "," << ink.h;
        // Missing ink would pass as inside, since its x and y are the surface's size and its w and
        // h are -1. This also rules out a text shrunk almost to nothing.
        EXPECT_GT(ink.w - ink.x, 50);
    }
}

TEST(PainterText, ATextIsRasterisedOncePerChangeAndTintedWithoutAnother) {
    Screen s;
    Text& text = s.text("Score 100", {160, 240}, {1600, 600}, 100);
    for (int i = 0; i < 3; ++i) s.paint();
    EXPECT_EQ(s.painter.stats().textsRasterised, 1);

    text.color = kRed;
    s.paint();
    EXPECT_EQ(s.painter.stats().textsRasterised, 1);
    // One tinting for black and one for red: the repeated paints in black added none.
    EXPECT_EQ(s.painter.stats().textsTinted, 2);
    SDL_Rect ink = s.ink();
    int red = 0;
    // Counts only pixels of nearly pure red. Smoothed edges mix with the white behind them and
    // fail looks(), so a modest minimum is asked for below.
    for (int y = ink.y; y <= ink.h; ++y)
        for (int x = ink.x; x <= ink.w; ++x) red += looks(s.pixel(x, y), kRed) ? 1 : 0;
    EXPECT_GT(red, 20);

    text.text = "Score 200";
    s.paint();
    EXPECT_EQ(s.painter.stats().textsRasterised, 2);

    // A clock that ticks every paint keeps only the recent texts.
    for (int i = 0; i < 3 * static_cast<int>(TextCache::keepFor); ++i) {
        text.text = std::to_string(i);
        s.paint();
    }
    // The one extra leaves room for the newest text beside those still being kept.
    EXPECT_LE(s.painter.stats().textsKept, TextCache::keepFor + 1);
}

TEST(PainterText, AnUnknownFontIsSaidOnceAndTheDefaultStandsIn) {
    Screen s;
    s.text("Hello", {160, 240}, {1600, 600}, 100).font = "NoSuchFont";
    s.paint();
    s.paint();
    SDL_Rect ink = s.ink();
    // Ink this wide shows that the word was drawn although its font is missing.
    EXPECT_GT(ink.w - ink.x, 20);
    int said = 0;
    for (const LogEntry& e : s.engine.log().entries()) said += e.message.find("NoSuchFont") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace tiga
