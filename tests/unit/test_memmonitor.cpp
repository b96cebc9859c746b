/*
 * Checks the monitor that reads memory figures on each clock frame and prints a line when they
 * change. The sources and the printer are passed in as functions, so the test sets the figures,
 * moves the clock and collects the lines.
 */
#include "mod/app/memorymonitor.h"
#include "platform/core/clock.h"

#include <QStringList>
#include <gtest/gtest.h>

using mod::MemMonitor;

// Digits are dropped, not rounded: 0.9999 gives 0.999, and 2.0009 gives 2 without trailing zeros.
TEST(MemMonitor, LineCutsEachFigureToThreeDecimalsInShortestForm)
{
    struct Case {
        double memory, texture;
        const char* line;
    } cases[] = {
        {12.3456, 0, "mem: 12.345MB \t 0MB"},
        {1.5, 2.0009, "mem: 1.5MB \t 2MB"},
        {0.9999, 33.1, "mem: 0.999MB \t 33.1MB"},
        {250.001, 4.1239, "mem: 250.001MB \t 4.123MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemMonitor::line(c.memory, c.texture), QString::fromLatin1(c.line)) << c.memory;
}

TEST(MemMonitor, PrintsOnlyWhenAFigureChangesFromTheLastFrame)
{
    double kilobytes = 12345.6;
    double textureBytes = 0;
    int collected = 0;
    QStringList printed;
    MemMonitor::Sources sources{[&] { ++collected; }, [&] { return kilobytes; }, [&] { return textureBytes; }};
    MemMonitor monitor(sources, [&](const QString& l) { printed << l; });

    platform::Clock clock;
    monitor.start(clock);
    // Three frames with equal figures give a single line; 12345.6 kilobytes count as 12.3456 MB.
    clock.advance(3 * platform::Clock::FrameMs);
    EXPECT_EQ(printed, QStringList{QStringLiteral("mem: 12.345MB \t 0MB")});

    textureBytes = 2500000;
    clock.advance(platform::Clock::FrameMs);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.last(), QStringLiteral("mem: 12.345MB \t 2.5MB"));
    EXPECT_GE(collected, 4); // the runtime is asked to free memory every frame

    monitor.stop();
    // A changed figure would print if the monitor still ran.
    kilobytes = 1;
    clock.advance(platform::Clock::FrameMs);
    EXPECT_EQ(printed.size(), 2);
}

TEST(MemMonitor, ReadsThisProcessResidentSize)
{
    EXPECT_GT(MemMonitor::residentKilobytes(), 100.0);
}
