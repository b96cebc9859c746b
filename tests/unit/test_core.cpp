#include "platform/core/clock.h"
#include "platform/core/timerset.h"
#include "platform/core/value.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Clock;
using platform::Value;

TEST(Value, TextOfNumbersIsShortestWithFourteenDigits)
{
    struct Case { double in; const char* out; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {1.5, "1.5"}, {9072000, "9072000"}, {0.1 + 0.2, "0.3"},
        {1e15, "1e+15"}, {123456789012345678.0, "1.2345678901235e+17"}, {-2.25, "-2.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.in).text(), QString::fromLatin1(c.out)) << c.in;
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
    auto id = c.timer(500, [&] { ++n; }, 0);
    c.advance(1000);
    EXPECT_EQ(n, 2);
    c.pause(id);
    c.advance(5000);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(c.hasWork());
    c.resume(id);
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
    Clock::TimerId second = 0;
    Clock::TimerId first = c.timer(100, [&] { ++a; c.cancel(second); }, 0);
    second = c.timer(100, [&] { ++b; }, 0);
    c.advance(100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Clock::ListenerId l = 0;
    int frames = 0;
    l = c.addFrameListener([&](double) { if (++frames == 3) c.removeFrameListener(l); });
    c.advance(1000);
    EXPECT_EQ(frames, 3);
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
        c.advance(100);
        EXPECT_EQ(set.pending(), 2);
        set.cancel(b);
        set.cancel(foreign); // not the set's: untouched
        c.advance(200);
        EXPECT_EQ(ran, QStringList({"a", "c", "foreign"}));

        set.add(100, [&] { ran << "d"; });
        set.add(100, [&] { ran << "e"; set.cancelAll(); }); // a step may end the sequence
        set.add(200, [&] { ran << "f"; });
        c.advance(100);
        EXPECT_EQ(set.pending(), 0);
        set.add(500, [&] { ran << "g"; });
    } // the owner goes
    c.advance(1000);
    EXPECT_EQ(ran, QStringList({"a", "c", "foreign", "d", "e"}));
    EXPECT_FALSE(c.hasWork());
}
