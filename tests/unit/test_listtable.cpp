/*
 * Checks the rules that turn a raw value into what a list table shows: its text, the target of a
 * tap, the number of rows, the size of the figures and the device-dependent position. They are
 * plain functions of a column, section or place and its input, so each test builds these by hand
 * and needs no drawn page. Text and tap target both start from the same raw value, which is how a
 * shortened cell can still lead to the full address.
 */
#include "mod/app/device_predicates.h"
#include "views/page/listtable.h"

#include <gtest/gtest.h>

using platform::Value;
using views::ListColumn;
using C = views::ListColumn;

// The length limit counts the text kept, not the two dots added: 25 letters at 20 give 22
// characters, while five at 5 stay whole. ShortUrl uses maxChars only to decide whether to
// shorten: 36 characters exceed 30, so the first 26 and the last 7 remain around the dots.
TEST(ListTable, CellTextsFormatAndShorten)
{
    struct Case {
        const char* what;
        ListColumn column;
        Value raw;
        const char* text;
    } cases[] = {
        {"as stored", {.format = C::Format::AsStored}, Value("3/120"), "3/120"},
        {"thousands", {.format = C::Format::Thousands}, Value(1234567), "1.234.567"},
        {"thousandsK", {.format = C::Format::ThousandsK}, Value(12345), "12K"},
        {"thousandsB", {.format = C::Format::ThousandsB}, Value(123456789), "123.456.789"},
        {"a dash stays", {.format = C::Format::Thousands}, Value("-"), "-"},
        {"one decimal", {.format = C::Format::Decimals, .decimals = 1}, Value(3.46), "3.5"},
        {"rounds to zero", {.format = C::Format::Decimals, .decimals = 1}, Value(0.02), "0"},
        {"two decimals", {.format = C::Format::Decimals, .decimals = 2}, Value(33.333), "33.33"},
        {"no number: the fallback", {.format = C::Format::Decimals, .decimals = 2}, Value("n/a"), "-"},
        {"dollar", {.format = C::Format::Dollar}, Value(0.96), "1.0$"},
        {"shortened 20 of 25",
         {.shorten = C::Shorten::MakeShort, .maxChars = 20},
         Value("abcdefghijklmnopqrstuvwxy"),
         "abcdefghijklmnopqrst.."},
        {"shortened at its length", {.shorten = C::Shorten::MakeShort, .maxChars = 5}, Value("abcde"), "abcde"},
        {"shortUrl 30/26",
         {.shorten = C::Shorten::ShortUrl, .maxChars = 30, .urlHead = 26},
         Value("abcdefghijklmnopqrstuvwxyz0123456789"),
         "abcdefghijklmnopqrstuvwxyz..3456789"},
        {"format, then shortened",
         {.format = C::Format::Thousands, .shorten = C::Shorten::MakeShort, .maxChars = 4},
         Value(1234567),
         "1.23.."},
    };
    // Formatting comes before shortening, so separators use up the limit: 1234567 becomes
    // 1.234.567, and its first four characters are "1.23".
    for (const Case& c : cases)
        EXPECT_EQ(views::cellText(c.column, c.raw), QString::fromUtf8(c.text)) << c.what;
}

TEST(ListTable, TapTargetsCarryTheFullValue)
{
    struct Case {
        C::Tap tap;
        Value raw;
        const char* target;
    } cases[] = {
        {C::Tap::OpenAddress, Value("www.example.com/a/very/long/path/x"), "http://www.example.com/a/very/long/path/x"},
        {C::Tap::OpenAddress, Value("http://b.com/x"), "http://b.com/x"},
        {C::Tap::OpenAddress, Value("https://b.com"), "https://b.com"},
        {C::Tap::HomeInput, Value("competitor.com"), "directcompetitor.com"},
        {C::Tap::Analyse, Value("saved.com"), "saved.com"},
        {C::Tap::None, Value("a.com"), ""},
        {C::Tap::OpenAddress, Value("n/a"), ""}, // the fallback: no link
        {C::Tap::HomeInput, Value(""), ""},
    };
    for (const Case& c : cases) {
        // The fallback is set to "n/a" here so that a raw value equal to it can be seen to lose
        // its link.
        const ListColumn column{.tap = c.tap, .fallback = QStringLiteral("n/a")};
        EXPECT_EQ(views::tapTarget(column, c.raw), QString::fromUtf8(c.target)) << c.raw.text().toStdString();
    }
}

// The count is the stored rows capped by the user's limit, but at least 1. Eight stored rows show
// as 5 to a visitor and 8 to a registered user, 25 as 10, and none still gives 1.
TEST(ListTable, RowsFollowTheUserAndNeverDropBelowOne)
{
    const views::ListSection s{.visitorRows = 5, .registeredRows = 10};
    struct Case {
        int stored;
        bool registered;
        int shown;
    } cases[] = {{0, false, 1}, {0, true, 1}, {3, false, 3}, {8, false, 5}, {8, true, 8}, {25, true, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(views::shownRows(s, c.stored, c.registered), c.shown) << c.stored << " " << c.registered;
}

TEST(ListTable, FiguresShrinkWhenOneValueIsLong)
{
    // The rule holds a key, the length from which it applies and the smaller size: nine digits
    // bring 18 down to 14, wherever in the row the long value stands.
    views::ListSection s{.figureSize = 18, .shrink = {QStringLiteral("volume"), 9, 14}};
    EXPECT_EQ(views::figureSize(s, {Value(12345678), Value(5)}), 18) << "eight digits keep the size";
    EXPECT_EQ(views::figureSize(s, {Value(5), Value(123456789)}), 14);
    EXPECT_EQ(views::figureSize(s, {}), 18);
    // An empty key turns the rule off even though its length and size are still set.
    s.shrink.key.clear();
    EXPECT_EQ(views::figureSize(s, {Value(123456789)}), 18) << "no rule, no shrinking";
}

TEST(ListTable, PlacesTakeTheirDeviceNudges)
{
    // The last two numbers are added to the position on one kind of device each: 301 - 1 on
    // android, 301 - 2 on iphone5.
    const views::ListPlace cpc{301, views::ListPlace::Align::Right, -1, -2};
    mod::Device other, android, iphone5;
    android.android = true;
    iphone5.iphone5 = true;
    EXPECT_EQ(cpc.on(other), 301);
    EXPECT_EQ(cpc.on(android), 300);
    EXPECT_EQ(cpc.on(iphone5), 299);
}
