/*
 * Checks three building blocks: how a value turns into text and back, how a clock drives timers
 * and frame listeners, and how a set of timers ends with its owner. Time moves only when a test
 * calls advance, so each expected firing can be worked out from the delays. The clock tests use
 * hasWork to show that finished, paused or cancelled timers leave nothing behind.
 */
#include "platform/core/clock.h"
#include "platform/core/timerset.h"
#include "platform/core/value.h"

#include <QStringList>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

using platform::Clock;
using platform::Value;

TEST(Value, TextOfNumbersIsShortestPlainWithFourteenDigits)
{
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {9072000, "9072000"},
        {0.1 + 0.2, "0.3"},
        {-2.25, "-2.25"},
        // Where "%.14g" would switch to an exponent, the same digits are written out.
        {1e14, "100000000000000"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012350000"},
        {1180591620717411303424.0, "1180591620717400000000"},
        {-1e21, "-1000000000000000000000"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {-1.25e-7, "-0.000000125"},
        {99999999999999.5, "100000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.in).text(), QString::fromLatin1(c.out)) << c.in;

    // The largest doubles need 309 digits: two significant ones, 17, and then 307 zeros.
    const QString huge = Value(1.7e308).text();
    EXPECT_EQ(huge, QStringLiteral("17") + QString(307, u'0'));
    EXPECT_EQ(Value(-1e300).text(), QStringLiteral("-1") + QString(300, u'0'));
    EXPECT_EQ(Value(1e-300).text(), QStringLiteral("0.") + QString(299, u'0') + u'1');
    EXPECT_EQ(Value(huge).number(), 1.7e308) << "the plain text reads back as the number";

    // Between the two ends "%.14g" writes no exponent, and the text is exactly its text.
    for (double magnitude = 1e-4; magnitude < 1e14; magnitude *= 10)
        for (double d : {magnitude, magnitude * 1.2345678901234567, magnitude * 9.87654321, magnitude / 3}) {
            for (double v : {d, -d}) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.14g", v);
                // Values that "%.14g" writes with an exponent are skipped, since the plain text
                // differs there by design. The first one is 1e-4 / 3, about 3.3e-5.
                if (!std::strchr(buf, 'e')) {
                    EXPECT_EQ(Value(v).text(), QString::fromLatin1(buf)) << buf;
                }
            }
        }
}

TEST(Value, ReadsAsNumber)
{
    EXPECT_TRUE(Value("12").readsAsNumber());
    EXPECT_TRUE(Value(" 1.5 ").readsAsNumber());
    EXPECT_TRUE(Value("-3e2").readsAsNumber());
    EXPECT_DOUBLE_EQ(Value("-3e2").number(), -300);
    EXPECT_FALSE(Value("n/a").readsAsNumber());
    EXPECT_FALSE(Value("").readsAsNumber());
    EXPECT_FALSE(Value("inf").readsAsNumber());
    EXPECT_FALSE(Value(true).readsAsNumber());
    EXPECT_FALSE(Value().readsAsNumber());
    EXPECT_EQ(Value().text(), QString());
}

TEST(Clock, TimersFireOnTheFrameTheyFallDue)
{
    Clock c;
    std::vector<double> fired;
    c.timer(100, [&] { fired.push_back(c.now()); });
    c.advance(99);
    EXPECT_TRUE(fired.empty());
    // Timers run on frames, so one due at 100 may fire up to a frame late. The 40 ms step is
    // longer than a frame (20000 ms make 600) and so must reach it.
    c.advance(40);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], 100);
    EXPECT_LT(fired[0], 100 + Clock::FrameMs + 1);
    EXPECT_FALSE(c.hasWork());
}

TEST(Clock, RepeatingTimerPauseResumeCancel)
{
    Clock c;
    int n = 0;
    // The trailing 0 keeps the timer repeating; the timer made without it in the test above fires
    // once.
    auto id = c.timer(
        500, [&] { ++n; }, 0);
    c.advance(1000);
    EXPECT_EQ(n, 2);
    c.pause(id);
    c.advance(5000);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(c.hasWork());
    c.resume(id);
    // Time spent paused is not made up: after 5000 ms asleep, 500 ms bring one call, not eleven.
    c.advance(500);
    EXPECT_EQ(n, 3);
    c.cancel(id);
    c.advance(5000);
    EXPECT_EQ(n, 3);
}

TEST(Clock, HandlersMayCancelThemselvesAndOthers)
{
    Clock c;
    int a = 0, b = 0;
    // Declared before the first timer because its handler captures the id by reference and reads
    // it only when it fires, after the assignment below.
    Clock::TimerId second = 0;
    Clock::TimerId first = c.timer(
        100,
        [&] {
            ++a;
            c.cancel(second);
        },
        0);
    second = c.timer(
        100, [&] { ++b; }, 0);
    // Both timers are due at 100. The first handler cancels the second within the same frame,
    // before its turn, so b stays 0.
    c.advance(100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Clock::ListenerId l = 0;
    int frames = 0;
    l = c.addFrameListener([&](double) {
        // The listener removes itself during its own call; the 1000 ms would otherwise give about
        // 30 frames.
        if (++frames == 3)
            c.removeFrameListener(l);
    });
    c.advance(1000);
    EXPECT_EQ(frames, 3);
    // This timer repeats, so the clock has work until it is cancelled.
    c.cancel(first);
    EXPECT_FALSE(c.hasWork());
}

TEST(Clock, TwentySecondsInFrames)
{
    Clock c;
    int frames = 0;
    c.addFrameListener([&](double) { ++frames; });
    c.advance(20000);
    EXPECT_DOUBLE_EQ(c.now(), 20000);
    EXPECT_EQ(frames, 600);
}

// A screen's timer set: a fresh sequence, a hide and the screen's end each stop every
// step still pending, and nothing else on the clock.
TEST(TimerSet, CancelledAsAWholeAndWithItsOwner)
{
    Clock c;
    QStringList ran;
    const Clock::TimerId foreign = c.timer(300, [&] { ran << "foreign"; });
    {
        platform::TimerSet set(c);
        set.add(100, [&] { ran << "a"; });
        const Clock::TimerId b = set.add(200, [&] { ran << "b"; });
        set.add(250, [&] { ran << "c"; });
        // At 100 only "a" has run, which leaves "b" and "c" pending.
        c.advance(100);
        EXPECT_EQ(set.pending(), 2);
        set.cancel(b);
        set.cancel(foreign); // not the set's: untouched
        // Now at 300: "c" ran at 250 and "foreign" at 300, while the cancelled "b" missed its turn
        // at 200.
        c.advance(200);
        EXPECT_EQ(ran, QStringList({"a", "c", "foreign"}));

        set.add(100, [&] { ran << "d"; });
        set.add(100, [&] {
            ran << "e";
            set.cancelAll();
        }); // a step may end the sequence
        set.add(200, [&] { ran << "f"; });
        // At 400 "d" runs, then "e" cancels the rest, so "f", due at 500, is dropped. The set
        // still accepts "g" afterwards.
        c.advance(100);
        EXPECT_EQ(set.pending(), 0);
        set.add(500, [&] { ran << "g"; });
    } // the owner goes
    c.advance(1000);
    EXPECT_EQ(ran, QStringList({"a", "c", "foreign", "d", "e"}));
    EXPECT_FALSE(c.hasWork());
}
