/*
 * Checks the text that format_number and format_float produce for custom patterns, the F, N and G
 * formats, unknown formats and non-finite values. A value is first reduced to a decimal form,
 * fifteen significant digits for a double and seven for a float, and the format then rounds that
 * form with ties going away from zero. Most tests feed tables of value, format and expected text
 * through one loop. Tables for floats keep their own struct with a float member, because passing
 * through a double would select the fifteen-digit behaviour.
 */
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/CommaLocale.h"

namespace rt {
namespace {

// The value is a double, so a float literal in a table, such as 999.95f, is widened before it is
// formatted and does not exercise the float rules.
struct Case {
    double value;
    const char* format;
    const char* expected;
};

void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // All rows fail at this one line, so the message carries the value and format to identify
        // the row.
        EXPECT_EQ(format_number(c.value, c.format), c.expected)
            << "value " << c.value << " format \"" << c.format << '"';
    }
}

// A # digit disappears when it would be a leading or trailing zero, so 0 with "#" gives an empty
// string, while a 0 digit is kept. The sign is decided after rounding: -0.04 with "0.#" gives 0,
// not -0.
TEST(NumberFormatTest, CustomPatterns) {
    expect_cases({
        {1.5, "0.#", "1.5"},      {1.25, "0.#", "1.3"},   {1.249, "0.#", "1.2"},
        {999.95f, "0.#", "1000"}, {2.0, "0.#", "2"},      {0.04, "0.#", "0"},
        {-0.04, "0.#", "0"},      {-1.25, "0.#", "-1.3"}, {-5000, "0.#", "-5000"},
        {0.0, "0.#", "0"},        {2, "0.0", "2.0"},      {1.25, "0.0", "1.3"},
        {0.04, "0.0", "0.0"},     {-0.04, "0.0", "0.0"},  {0, "#", ""},
        {0.4, "#", ""},           {0.5, "#", "1"},        {12.6, "#", "13"},
        {1500, "#", "1500"},      {-3.2, "#", "-3"},      {-0.4, "#", ""},
    });
}

// Rounding works on the 15-digit decimal form, not on the binary value, and ties go away
// from zero; plain printf would give 0.1, 1.00 and 2 for the first three.
TEST(NumberFormatTest, FixedRoundsHalfAwayOnDecimalForm) {
    // Digits past the fifteenth are filled with zeros, as in the F20 row and in
    // 123456789012346000. Rounding can carry into a new digit, so 9.995 becomes 10.00, and F
    // without a number means two decimals.
    expect_cases({
        {0.15, "F1", "0.2"},
        {1.005, "F2", "1.01"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {3.5, "F0", "4"},
        {0.5, "F0", "1"},
        {0.05, "F1", "0.1"},
        {0.004, "F1", "0.0"},
        {9.995, "F2", "10.00"},
        {50, "F1", "50.0"},
        {1.0 / 3.0, "F20", "0.33333333333333300000"},
        {1e20, "F0", "100000000000000000000"},
        {123456789012345678.0, "F0", "123456789012346000"},
        {1.234, "F", "1.23"},
        {-0.001, "F2", "0.00"},
    });
}

// Grouping is applied after rounding: 999.5 has no separator until it becomes 1,000.
TEST(NumberFormatTest, GroupedFixed) {
    expect_cases({
        {1234567, "N0", "1,234,567"},
        {123456, "N0", "123,456"},
        {100, "N0", "100"},
        {999.5, "N0", "1,000"},
        {1234.5, "N2", "1,234.50"},
        {-1234567.891, "N2", "-1,234,567.89"},
        {0, "N1", "0.0"},
        {0.25, "N1", "0.3"},
        {1234.5, "N", "1,234.50"},
    });
}

// With G3, 999.6 rounds to 1.00E+03; exponent 3 is not below the precision, so scientific form is
// used. 99.96 rounds to 100 with exponent 2 and stays plain. At the small end exponent -4 stays
// plain and -5 does not. Trailing zeros are dropped and the exponent has at least two digits.
TEST(NumberFormatTest, GeneralPicksNotationFromRoundedExponent) {
    expect_cases({
        {1234, "G3", "1.23E+03"},
        {999.6, "G3", "1E+03"},
        {99.96, "G3", "100"},
        {12.5, "G3", "12.5"},
        {0.0001234, "G3", "0.000123"},
        {0.00001234, "G3", "1.23E-05"},
        {100, "G3", "100"},
        {0, "G3", "0"},
        {-0.0, "G3", "0"},
        {1234.5, "G4", "1235"},
        {12345, "G4", "1.235E+04"},
        {-12345, "G4", "-1.235E+04"},
        {1.5, "G1", "2"},
        {1e100, "G3", "1E+100"},
        {2.5e-300, "G2", "2.5E-300"},
    });
}

// 123456789012345 has exponent 14 and stays plain, while 1e15 reaches the precision and turns
// scientific. G0 acts like G, an explicit G17 shows digits beyond fifteen, and a lower-case g
// gives a lower-case e.
TEST(NumberFormatTest, GeneralDefaultsToFifteenDigits) {
    expect_cases({
        {0.1 + 0.2, "G", "0.3"},
        {123456789012345, "G", "123456789012345"},
        {1e15, "G", "1E+15"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {1.0 / 3.0, "G", "0.333333333333333"},
        {1.0 / 3.0, "G0", "0.333333333333333"},
        {0.1, "G17", "0.10000000000000001"},
        {1e20, "g", "1e+20"},
        {12345, "g2", "1.2e+04"},
    });
}

TEST(NumberFormatTest, UnknownFormatsFallBackToGeneral) {
    // Among these are a precision that is negative, too large or followed by stray text, and a
    // pattern outside the supported ones. None is an error: each gives the same text as G.
    for (const char* format : {"", "X", "E3", "Fx", "F-1", "F100", "G3x", "0.00"}) {
        EXPECT_EQ(format_number(1.0 / 3.0, format), "0.333333333333333") << format;
        EXPECT_EQ(format_number(-1e20, format), "-1E+20") << format;
    }
}

TEST(NumberFormatTest, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // These names replace the whole format, so even "#", which can give empty text for a number,
    // prints them.
    for (const char* format : {"G", "F2", "N0", "#", "0.#"}) {
        EXPECT_EQ(format_number(std::nan(""), format), "NaN") << format;
        EXPECT_EQ(format_number(inf, format), "Infinity") << format;
        EXPECT_EQ(format_number(-inf, format), "-Infinity") << format;
    }
    EXPECT_EQ(format_float(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

// Scientific form starts at exponent 7: 1234567 stays plain, while 12345678 is rounded to seven
// digits and becomes 1.234568E+07.
TEST(NumberFormatTest, FloatUsesSevenSignificantDigits) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.5f, "0.5"},
        {5.0f, "5"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {1.0e8f, "1E+08"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.3333333f, "0.3333333"},
        {1e-5f, "1E-05"},
        {-0.0f, "0"},
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_float(c.value), c.expected) << c.value;
}

// A float reads as its 7-significant-digit decimal form, and the format rounds that form; its
// exact binary value (1.05f is 1.04999995...) must not leak into the text.
TEST(NumberFormatTest, FloatsRoundFromTheirSevenDigitForm) {
    // 0.95f is read as 0.95, so one decimal is a tie and gives 1. F and N pad with zeros after the
    // seventh digit, as in 123,456,800, but an explicit G precision above seven can show more, up
    // to nine digits: G20 gives the same text as G9.
    const struct {
        float value;
        const char* format;
        const char* expected;
    } cases[] = {
        {0.95f, "0.#", "1"},
        {1.05f, "F1", "1.1"},
        {-1.05f, "F1", "-1.1"},
        {1.05f, "0.#", "1.1"},
        {1.55f, "0.#", "1.6"},
        {9.95f, "0.#", "10"},
        {99.95f, "G3", "100"},
        {123456789.0f, "#", "123456800"},
        {123456789.0f, "N0", "123,456,800"},
        {0.1f, "F10", "0.1000000000"},
        {0.1f, "G", "0.1"},
        {0.1f, "G9", "0.100000001"},
        {0.1f, "G20", "0.100000001"},
        // Exact ties in the seventh digit go away from zero too.
        {1048576.5f, "#", "1048577"},
        {4194304.5f, "#", "4194305"},
        {-4194304.5f, "#", "-4194305"},
        {1048576.5f, "G7", "1048577"},
        {8388607.5f, "F0", "8388608"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_number(c.value, c.format), c.expected)
            << "value " << c.value << " format \"" << c.format << '"';
    }
    EXPECT_EQ(format_float(1048576.5f), "1048577");
    // A double keeps its fifteen digits: the same binary value reads differently.
    EXPECT_EQ(format_number(static_cast<double>(1.05f), "F1"), "1.0");
}

// An exact tie past the fifteenth digit of a double also rounds away from zero.
TEST(NumberFormatTest, DoubleTiesPastFifteenDigitsGoAwayFromZero) {
    // 100000000000000.5 needs sixteen digits, so cutting it to fifteen is an exact tie. Rounding
    // to even would give 100000000000000; the row ending in 1.5 comes out the same under either
    // rule.
    expect_cases({
        {100000000000000.5, "#", "100000000000001"},
        {-100000000000000.5, "G", "-100000000000001"},
        {100000000000001.5, "F0", "100000000000002"},
        {0.5, "#", "1"},
    });
}

// Designers' machines may run with a comma decimal separator.
TEST(NumberFormatTest, IgnoresProcessLocale) {
    testing_support::CommaDecimalLocale comma;
    // Without a comma locale in force the checks below would pass and prove nothing, so the test
    // stops here.
    ASSERT_TRUE(comma.active());
    EXPECT_EQ(format_number(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(format_number(1.05f, "0.#"), "1.1");
    EXPECT_EQ(format_float(0.5f), "0.5");
}

}  // namespace
}  // namespace rt
