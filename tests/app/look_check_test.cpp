// `tiga check`'s warnings about how scenes look: contrast ratios, pictures' colours, and a fixture folder
// with one case per object (tests/fixtures/looks).
#include <gtest/gtest.h>

#include <sstream>

#include "app/check.h"
#include "app/look_check.h"
#include "platform/sdl/picture_colour.h"

namespace tiga {
namespace {

Color grey(int v) { return {v / 255.0f, v / 255.0f, v / 255.0f, 1}; }

TEST(Contrast, RatiosOfKnownPairs) {
    struct Row {
        Color a, b;
        double ratio;
    };
    const Color white = Color::white(), black{0, 0, 0, 1};
    const Row rows[] = {
        {black, white, 21.0},
        {white, black, 21.0},            // either order
        {white, white, 1.0},
        {grey(0x77), white, 4.48},       // just short of 4.5
        {grey(0x76), white, 4.54},       // just past it
        {grey(0x94), white, 3.03},       // large text only
        {{1, 0, 0, 1}, white, 4.00},
        {{0, 0, 1, 1}, white, 8.59},
        {{0, 0, 0, 0}, white, 21.0},     // alpha is not looked at
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.ratio));
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005);
    }
}

TEST(PictureColour, AveragesTheOpaquePixelsAndTellsTheirShare) {
    PictureColour half;
    std::string error;
    // Red above; half-see-through green below, which is not part of the shape.
    ASSERT_TRUE(readPictureColour(TIGA_TEST_FIXTURES "/looks/images/half.png", half, error)) << error;
    EXPECT_NEAR(half.average.r, 1, 1e-6);
    EXPECT_NEAR(half.average.g, 0, 1e-6);
    EXPECT_NEAR(half.average.a, 1, 1e-6);
    EXPECT_FLOAT_EQ(half.coverage, 0.5f);

    PictureColour ring;
    ASSERT_TRUE(readPictureColour(TIGA_TEST_FIXTURES "/looks/images/ring.png", ring, error)) << error;
    EXPECT_FLOAT_EQ(ring.coverage, 28.0f / 64.0f);

    PictureColour none;
    EXPECT_FALSE(readPictureColour(TIGA_TEST_FIXTURES "/looks/images/none.png", none, error));
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

// Every object of Looks.json that should give a line, in drawing order; the others (Large, Grown,
// Order, Ring, FadeIn, Label) must give none. Level.json repeats nothing of its base.
const std::vector<std::string> kWarnings = {
    "scenes/Level.json: warning: Own: text #b3b3b3 on #ffffff has a contrast of 2.1:1, below 4.5:1",
    "scenes/Looks.json: warning: Faint: text #8a8a8a on #ffffff has a contrast of 3.5:1, below 4.5:1",
    "scenes/Looks.json: warning: Sign: text #ffffff on #ffffff has a contrast of 1.0:1, below 3:1",
    "scenes/Looks.json: warning: Shade/Text: text #ffffff on #808080 has a contrast of 4.0:1, below 4.5:1",
    "scenes/Looks.json: warning: Photo/Text: text #000000 on #202020 has a contrast of 1.3:1, below 4.5:1",
    "scenes/Looks.json: warning: Hidden/Text: text #4d4d66 on #1a1a4d has a contrast of 2.0:1, below 4.5:1",
    "scenes/Looks.json: warning: Button/Text: text #000000 on #4d4d4d has a contrast of 2.5:1, below 4.5:1",
    "scenes/Looks.json: warning: Tiny: button of 80 x 60 on the canvas, smaller than 96 x 96: too small for a child's finger",
    "scenes/Looks.json: warning: Shrunk: button of 90 x 90 on the canvas, smaller than 96 x 96: too small for a child's finger",
    "scenes/Looks.json: warning: Near: text #777777 on #ffffff has a contrast of 4.47:1, below 4.5:1",
    "scenes/bases/panel.json: warning: Note: text #999999 on #ffffff has a contrast of 2.8:1, below 4.5:1",
};

TEST(LookCheck, WarnsOfFaintTextsAndSmallButtonsWithoutFailing) {
    CheckReport report = checkContent(TIGA_TEST_FIXTURES "/looks");
    EXPECT_TRUE(report.problems.empty()) << report.problems.front().format();
    EXPECT_EQ(formatted(report.warnings), kWarnings);

    std::ostringstream out;
    EXPECT_EQ(runCheck(TIGA_TEST_FIXTURES "/looks", out), 0);
    EXPECT_NE(out.str().find(kWarnings[0] + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n6 files checked, no problems, 11 warnings\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tiga
