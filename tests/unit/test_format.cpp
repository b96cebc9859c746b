/*
 * Pins down how figures, names and versions are written for display. The tests run tables of
 * inputs through the functions of mod::format and compare the exact text, or the kind of value
 * where a number and a text must stay apart. They cover digit grouping, rounding, cutting of long
 * texts and the marks for missing values, along with figures far beyond any real answer.
 */
#include "mod/format/format.h"

#include <gtest/gtest.h>

#include <cmath>

// The case tables are laid out by hand.
// clang-format off

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace f = mod::format;
using platform::Value;

namespace {

// Shows a value in failure messages with its kind, so "0" the number and "0" the text differ.
std::string describe(const Value& v)
{
    // Tested first, so that an absent value is shown differently from an empty text, which appears
    // as a pair of quotes.
    if (v.isAbsent())
        return "<absent>";
    const std::string text = v.text().toStdString();
    return v.isText() ? "\"" + text + "\"" : text;
}

} // namespace

// The dot separates the groups and also stands before the decimals, so 1750.5 reads 1.750.5. The K
// form changes unit at 1000, at a million and at 1e12, which is why 1e9 is still 1.000M; the B
// form changes only at 1e12. Whole numbers are cut, not rounded: 999999 gives 999K.
TEST(Format, ThousandsFormsOfNumbers)
{
    struct Case { double value; const char* thousands; const char* k; const char* b; } cases[] = {
        {999, "999", "999", "999"},
        {1000, "1.000", "1K", "1.000"},
        {1750, "1.750", "1K", "1.750"},
        {8001, "8.001", "8K", "8.001"},
        {10000, "10.000", "10K", "10.000"},
        {100001, "100.001", "100K", "100.001"},
        {999999, "999.999", "999K", "999.999"},
        {1e6, "1.000.000", "1M", "1.000.000"},
        {9072000, "9.072.000", "9M", "9.072.000"},
        {1e9, "1.000.000.000", "1.000M", "1.000.000.000"},
        {1e11, "100.000.000.000", "100.000M", "100.000.000.000"},
        {1e12, "1.000.000.000.000", "1B", "1B"},
        {-1750, "-1.750", "-1K", "-1.750"},
        {-999, "-999", "-999", "-999"},
        {1750.5, "1.750.5", "1.7K", "1.750.5"},
        // Decimals never lift a figure into a larger unit than its whole part has.
        {0.1234, "0.1234", "0.1234", "0.1234"},
        {999.5, "999.5", "999.5", "999.5"},
        {12345.678, "12.345.678", "12K", "12.345.678"},
        {-0.12345678901234, "-0.12345678901234", "-0.12345678901234", "-0.12345678901234"},
        {1234567.25, "1.234.567.25", "1.23M", "1.234.567.25"},
        {0, "0", "0", "0"},
        {1.96, "1.96", "1.96", "1.96"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f::toFormat("thousands", c.value).text(), c.thousands) << c.value;
        EXPECT_EQ(f::toFormat("thousandsK", c.value).text(), c.k) << c.value;
        EXPECT_EQ(f::toFormat("thousandsB", c.value).text(), c.b) << c.value;
    }
}

// Figures no real answer holds, as numbers and as texts with an exponent: every format
// writes plain digits in its own form, never "1.1805916207174E+21".
TEST(Format, AbsurdFiguresKeepPlainDigitsInEveryFormat)
{
    // A power of two is exact as a double: 1180591620717411303424. The grouped form keeps 14
    // significant digits of it and fills up with zeros, while fixedDecimals writes all of them.
    const double twoTo70 = std::ldexp(1.0, 70);
    EXPECT_EQ(f::toFormat("thousands", twoTo70).text(), "1.180.591.620.717.400.000.000");
    EXPECT_EQ(f::toFormat("thousandsK", twoTo70).text(), "1.180.591.620B");
    EXPECT_EQ(f::toFormat("thousandsB", twoTo70).text(), "1.180.591.620B");
    EXPECT_EQ(f::toFormat("thousands", Value("1.1805916207174E+21")).text(), "1.180.591.620.717.400.000.000");
    EXPECT_EQ(f::toFormat("thousandsK", Value("2e6")).text(), "2M");
    EXPECT_EQ(f::trendPercent(twoTo70), "1180591620717400000000%");
    // Too small to show, but not zero: it keeps its sign and two decimals, whereas a real 0 gives
    // an empty text.
    EXPECT_EQ(f::trendPercent(1e-7), "+0.00%");
    EXPECT_EQ(f::trendPercent(Value("-1.5e1")), "-15%");
    EXPECT_EQ(f::oneDecimal(twoTo70), "1180591620717400000000$");
    EXPECT_EQ(f::oneDecimal(Value("1.25e-1")), "0.1$");
    EXPECT_EQ(f::fixedDecimals(twoTo70, 1).text(), "1180591620717411303424.0");

    // The largest and very small doubles of both signs, and texts with either case of the exponent
    // letter.
    const Value figures[] = {twoTo70, 1.7e308, -1e300, 1e-300, -2.5e-9, 1.7976931348623157e308,
                             Value("1.7e308"), Value("-1E300"), Value("2.5e-9")};
    for (const Value& v : figures) {
        SCOPED_TRACE(describe(v));
        // The last entry checks how a number writes itself. A text would only return its own
        // exponent form, so a harmless 0 takes its place.
        const QString texts[] = {
            f::toFormat("thousands", v).text(), f::toFormat("thousandsK", v).text(), f::toFormat("thousandsB", v).text(),
            f::fixedDecimals(v, 0).text(), f::fixedDecimals(v, 2).text(), f::oneDecimal(v), f::trendPercent(v),
            v.isNumber() ? v.text() : QStringLiteral("0"),
        };
        for (const QString& t : texts) {
            // An empty text would pass the loop over its characters without a single check.
            EXPECT_FALSE(t.isEmpty());
            // The plus is allowed because a trend carries a sign; an exponent is still caught by
            // its letter E.
            for (QChar c : t)
                EXPECT_TRUE(c.isDigit() || QStringLiteral(".-+$%KMB").contains(c)) << t.toStdString();
        }
    }
}

// The dash marks a missing figure and survives every format, as does absence. An unknown format
// such as "percent" returns its input unchanged instead of failing.
TEST(Format, ToFormatPassesThroughDashUnknownFormatsAndAbsence)
{
    struct Case { const char* format; Value in; Value out; } cases[] = {
        {"thousands", "-", "-"},
        {"thousandsK", "-", "-"},
        {"", "-", "-"},
        {"", 1.96, 1.96},           // untouched: still a number
        {"", "1.96", "1.96"},       // untouched: still a text
        {"percent", 9072000, 9072000},
        {"", Value(), Value()},
        {"thousands", Value(), Value()},
        {"thousandsK", "1750", "1K"}, // a numeric text is grouped like the number
    };
    for (const auto& c : cases) {
        const Value got = f::toFormat(c.format, c.in);
        EXPECT_TRUE(got == c.out) << c.format << " " << describe(c.in) << " gave " << describe(got);
    }
}

// A value that rounds to nothing becomes the number 0, not the text "0.00" or "-0.00". Otherwise
// the result is a text with the asked number of decimals, and input that is not a number, true
// included, gives an absent value.
TEST(Format, Floatdigits)
{
    struct Case { Value in; int digits; Value out; } cases[] = {
        {1.2, 2, "1.20"},
        {0.004, 2, 0},
        {-0.001, 2, 0},
        {4.56, 1, "4.6"},
        {"3.14159", 3, "3.142"},
        {7, 0, "7"},
        {Value(), 2, Value()},
        {"n/a", 2, Value()},
        {true, 2, Value()},
    };
    for (const auto& c : cases) {
        const Value got = f::fixedDecimals(c.in, c.digits);
        EXPECT_TRUE(got == c.out) << describe(c.in) << "," << c.digits << " gave " << describe(got);
    }
}

// The value is cut after three decimals and then rounded to one, with halves going to the even
// digit. So 1.25 gives 1.2 and 1.35 gives 1.4, and 1.2501 is first cut to 1.250 and also gives
// 1.2. Whole numbers get no decimal, and a blank counts as 0 while an empty text leaves just the
// sign.
TEST(Format, CostPerClick)
{
    struct Case { Value in; const char* out; } cases[] = {
        {Value(), "0$"}, {0, "0$"}, {"0", "0$"}, {" ", "0$"}, {"-", "-"},
        {1.2345, "1.2$"}, {1.2567, "1.3$"}, {1.25, "1.2$"}, {1.35, "1.4$"}, {1.96, "2.0$"},
        {2.5, "2.5$"}, {0.96, "1.0$"}, {0.05, "0.0$"}, {9.96, "10.0$"}, {99.951, "100.0$"},
        {1.2501, "1.2$"}, // digits after the third decimal play no part: an exact half
        {12, "12$"}, {"", "$"},
        {-1.96, "-2.0$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f::oneDecimal(c.in), c.out) << describe(c.in);
}

TEST(Format, TrendPercentage)
{
    struct Case { Value in; const char* out; } cases[] = {
        {Value(), ""}, {0, ""}, {"0", ""}, {" ", ""}, {"-", "-"},
        {12.345, "+12%"}, {-12.3, "-12%"}, {1.2345, "+1.23%"}, {-0.5, "-0.5%"}, {0.25, "+0.25%"},
        {9.999, "+9.99%"}, {-10.5, "-10%"}, {"+3.456", "+3.45%"},
        {100, "100%"}, {7, "7%"}, {-7, "-7%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f::trendPercent(c.in), c.out) << describe(c.in);
}

TEST(Format, MakeshortCountsUtf8Bytes)
{
    // 35 is the limit when none is given: this text just fits, and one more character gets it cut.
    const QString t35(35, u'x');
    EXPECT_EQ(f::shortened(t35), t35);
    EXPECT_EQ(f::shortened(t35 + "y"), t35 + "..");
    // The two dots come on top of the limit, so a cut text is longer than the number passed in.
    EXPECT_EQ(f::shortened("abcdef", 3), "abc..");
    EXPECT_EQ(f::shortened(123456, 3), "123..");
    EXPECT_EQ(f::shortened(Value(), 3), "");
    // Each "ä" is two bytes, so three of them are six bytes and do not fit in five.
    EXPECT_EQ(f::shortened(QString::fromUtf8("äää"), 6), QString::fromUtf8("äää"));
    EXPECT_EQ(f::shortened(QString::fromUtf8("äää"), 4), QString::fromUtf8("ää.."));
    // A cut inside a character must not crash; it leaves one replacement character.
    const QString cut = f::shortened(QString::fromUtf8("äää"), 5);
    // Five bytes are two whole characters and the first half of the third; that half turns into
    // the replacement character.
    EXPECT_EQ(cut, QString::fromUtf8("ää\uFFFD.."));
}

// The second number is only the length above which a text is cut, not the length of the result.
// What remains is the head, two dots and the last seven characters: with 14 and 6 the alphabet
// becomes 15 characters long.
TEST(Format, ShortURL)
{
    const QString az = "abcdefghijklmnopqrstuvwxyz";
    struct Case { QString in; int longest; int head; QString out; } cases[] = {
        {az, 20, 10, "abcdefghij..tuvwxyz"},
        {az.left(20), 20, 10, az.left(20)},
        {az.left(21), 20, 10, "abcdefghij..opqrstu"},
        {az, 14, 6, "abcdef..tuvwxyz"},
        {az, 26, 20, az},
        {"", 20, 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f::shortUrl(c.in, c.longest, c.head), c.out) << c.in.toStdString();
    // Without numbers the limits are 20 and 10, as in the first row.
    EXPECT_EQ(f::shortUrl(az), "abcdefghij..tuvwxyz");
}

TEST(Format, capitalized)
{
    struct Case { const char* in; const char* out; } cases[] = {
        {"domain", "Domain"}, {"Domain", "Domain"}, {"1abc", "1abc"}, {"", ""}, {"a", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f::capitalized(c.in), c.out) << c.in;
    // Only ASCII letters are raised; an umlaut at the start stays as it is.
    EXPECT_EQ(f::capitalized(QString::fromUtf8("ärger")), QString::fromUtf8("ärger"));
}

TEST(Format, RoundHalvesToEven)
{
    // Near 1e15 a double still holds halves, so the last row is a true tie and goes to the even
    // neighbour. The result for -0.5 may be a negative zero, as that compares equal to 0.
    struct Case { double in, out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {-0.5, 0}, {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {3, 3}, {-2.6, -3}, {1e15 + 0.5, 1e15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f::roundHalfEven(c.in), c.out) << c.in;
}

// Only the first dot stays a decimal point and later ones are dropped, so 7.1.2 reads as 7.12. A
// stray letter voids the whole version instead of giving the part before it.
TEST(Format, VersionNumber)
{
    struct Case { Value in; std::optional<double> out; } cases[] = {
        {"7.1.2", 7.12}, {"6.1.4", 6.14}, {"10", 10}, {10, 10}, {"7", 7}, {"7.0", 7},
        {"abc", std::nullopt}, {"", std::nullopt}, {Value(), std::nullopt}, {"7.1b", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = f::versionNumber(c.in);
        ASSERT_EQ(got.has_value(), c.out.has_value()) << describe(c.in);
        // Both sides may be empty here, and then there is nothing to dereference.
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.out) << describe(c.in);
        }
    }
}

// The function passed in says whether its second argument beats the first, so turning it round
// finds the smallest element: 1 instead of 9. An empty list gives no result, not a default
// element.
TEST(Format, MaxWalksInOrderAndKeepsTheFirstOfEquals)
{
    const std::vector<int> list{3, 9, 9, 1};
    EXPECT_EQ(f::best<int>(list, [](int a, int b) { return a < b; }), 9);
    EXPECT_EQ(f::best<int>(list, [](int a, int b) { return a > b; }), 1);
    EXPECT_EQ(f::best<int>({}, [](int a, int b) { return a < b; }), std::nullopt);

    using P = std::pair<int, char>;
    const std::vector<P> pairs{{1, 'a'}, {2, 'b'}, {2, 'c'}};
    // Only the numbers are compared, so 'b' and 'c' tie. The later one does not replace the one
    // already held, and 'b' is kept.
    const auto best = f::best<P>(pairs, [](const P& a, const P& b) { return a.first < b.first; });
    EXPECT_EQ(best->second, 'b');
}
