// Number text, rounding and the random generator: the rules that show on screen and shuffle lists.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "platform/float_chars.h"

#include "platform/number_text.h"
#include "platform/random.h"

namespace tiga {
namespace {

TEST(NumberText, FloatsAreShortestWithoutTrailingZeros) {
    // Shortest means the fewest digits that read back as the same float: a third needs eight,
    // while 0.1f needs one and not the 0.10000000149 it really holds. Negative zero loses its
    // sign.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"}, {37.5f, "37.5"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {0.0f, "0"}, {-0.0f, "0"},
        {450.0f, "450"}, {1.0f / 3, "0.33333334"}, {100000.0f, "100000"}, {16777216.0f, "16777216"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
    EXPECT_EQ(numberText(12), "12");
}

TEST(NumberText, RoundingGoesToTheEvenNeighbourAtHalves) {
    // These halves are exact in binary, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
    // where std::round would give 3 for the first.
    const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {9.5f, 10}};
    for (auto [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

TEST(NumberText, ParsesPlainNumbersOnly) {
    EXPECT_EQ(parseNumber("20"), 20.0);
    EXPECT_EQ(parseNumber("+20"), 20.0);
    EXPECT_EQ(parseNumber("-2.5"), -2.5);
    // The whole text has to be a number; strtod alone would read 20 and stop at the x.
    EXPECT_FALSE(parseNumber("20x"));
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("ten"));
}

// The browser build writes and reads numbers with printf and strtod: it must give the texts <charconv> gives.
TEST(FloatChars, PortableFormsGiveTheTextsOfCharconv) {
    const double cases[] = {0.25,    -2.5,   37.5,    0.1,     1.0 / 3,  123456.5, 1234567.5, 1e15,   1e-5,
                            0.0001,  1e21,   -0.0,    0.0,     6.02e23,  1e-300,   4.9e-324,  1.5e-05, 99999.95,
                            1e6,     12.125, 100000,  2.5e-4,  1.7976931348623157e308};
    for (double d : cases) {
        // Each value is tried in both widths because the shortest text depends on it: a third is
        // 0.3333333333333333 as a double and 0.33333334 as a float.
        float f = static_cast<float>(d);
        EXPECT_EQ(portable::shortestGeneral(d), shortestGeneral(d)) << d;
        EXPECT_EQ(portable::shortestGeneral(f), shortestGeneral(f)) << f;
        EXPECT_EQ(portable::shortestPlain(d), shortestPlain(d)) << d;
        EXPECT_EQ(portable::shortestPlain(f), shortestPlain(f)) << f;
    }
    // Any value at all reads back as itself; printf's rounding of a tie may cost a digit more, nothing else.
    std::mt19937_64 bits(16);
    // The fixed seed gives the same values on each run, so a failure can be repeated. Random bits,
    // unlike random numbers in a range, reach very large and very small exponents alike.
    for (int i = 0; i < 20000; ++i) {
        uint64_t b = bits();
        double d;
        std::memcpy(&d, &b, sizeof d);
        // A NaN is not equal even to itself, so the comparison after reading back would fail for
        // it.
        if (d != d) continue;
        std::string text = portable::shortestGeneral(d);
        ASSERT_EQ(portable::readDouble(text), d) << text;
        ASSERT_LE(text.size(), shortestGeneral(d).size() + 1) << text;
    }
}

TEST(FloatChars, PortableReadingRefusesWhatCharconvRefuses) {
    const char* texts[] = {"", "+1", " 1", "1 ", "0x10", "1e400", "-1e400", "1e-400", "1e", "abc", ".5", "5.",
                           "-0", "1.5e3", "inf", "2.2250738585072014e-308", "4.9e-324"};
    // The results are compared whole, so both must refuse a text or both read the same value.
    // strtod by itself would take several of these, such as " 1", "+1" and "0x10".
    for (const char* t : texts) EXPECT_EQ(portable::readDouble(t), readDouble(t)) << '"' << t << '"';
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
    // The values 2, 3, 4 and 5; a thousand draws leave practically no chance of missing one.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its start";
    for (int i = 0; i < 1000; ++i) {
        float f = random.value();
        ASSERT_GE(f, 0.0f);
        // Here the upper end is allowed, unlike in Range.
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandomNumbers, TheSameSeedGivesTheSameNumbers) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Once a difference is found, c is no longer drawn from; a and b still advance together,
        // one draw each per turn.
        differs = differs || x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tiga
