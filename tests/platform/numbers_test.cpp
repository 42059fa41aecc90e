// Number text, rounding and the random generator: the rules that show on screen and shuffle lists.
#include <gtest/gtest.h>

#include <set>

#include "platform/number_text.h"
#include "platform/random.h"

namespace tiga {
namespace {

TEST(NumberText, FloatsAreShortestWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"}, {37.5f, "37.5"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {0.0f, "0"}, {-0.0f, "0"},
        {450.0f, "450"}, {1.0f / 3, "0.33333334"}, {100000.0f, "100000"}, {16777216.0f, "16777216"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
    EXPECT_EQ(numberText(12), "12");
}

TEST(NumberText, RoundingGoesToTheEvenNeighbourAtHalves) {
    const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {9.5f, 10}};
    for (auto [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

TEST(NumberText, ParsesPlainNumbersOnly) {
    EXPECT_EQ(parseNumber("20"), 20.0);
    EXPECT_EQ(parseNumber("+20"), 20.0);
    EXPECT_EQ(parseNumber("-2.5"), -2.5);
    EXPECT_FALSE(parseNumber("20x"));
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("ten"));
}

TEST(RandomNumbers, RangeEndIsExclusiveAndEveryValueComes) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int n = random.Range(2, 6);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 6);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its start";
    for (int i = 0; i < 1000; ++i) {
        float f = random.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandomNumbers, TheSameSeedGivesTheSameNumbers) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs = differs || x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tiga
