// The fill check on the steppable clock: when it looks at the page record, and that it ends
// with the screen's timer set.
#include "mod/data/pagerecord.h"
#include "mod/kit/fillcheck.h"
#include "platform/core/timerset.h"
#include "test_data_fixture.h"

#include <gtest/gtest.h>

#include <optional>

TEST(FillCheck, LooksAtOnceOrAfterTheFirstDelayThenEvery500Ms)
{
    struct Case {
        double firstMs;
        double settlesAt; // when the page loads or fails
        bool fails;
        double doneAt;
    } cases[] = {
        {0, 0, false, 0},                                  // already there: at once, before any timer
        {0, 1200, false, 1500},                            // the third look
        {0, 1400, true, 1500},                             // failed: the same looks
        {0, 1501, true, 2000},     {1000, 0, false, 1000}, // a first delay holds even the first look
        {1000, 1200, false, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstMs << " " << c.settlesAt << " " << c.fails);
        DataFixture f;
        platform::TimerSet timers(f.clock);
        mod::PageRecord* page = f.data->pageRecord(QStringLiteral("seo"));
        ASSERT_TRUE(page);
        const auto settle = [page, fails = c.fails] { (fails ? page->timeOut : page->loaded) = true; };
        if (c.settlesAt == 0)
            settle();
        else
            f.clock.timer(c.settlesAt, settle);
        std::optional<double> doneAt;
        bool failed = false;
        int calls = 0;
        mod::fillCheck(
            timers, *f.data, QStringLiteral("seo"),
            [&](bool pageFailed) {
                doneAt = f.clock.now();
                failed = pageFailed;
                ++calls;
            },
            c.firstMs);
        f.clock.advance(5000);
        ASSERT_TRUE(doneAt);
        EXPECT_NEAR(*doneAt, c.doneAt, 0.5);
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(timers.pending(), 0);
    }
}

TEST(FillCheck, EndsWithTheTimerSet)
{
    DataFixture f;
    bool done = false;
    {
        platform::TimerSet timers(f.clock);
        mod::fillCheck(timers, *f.data, QStringLiteral("seo"), [&](bool) { done = true; });
        f.clock.advance(1000);
        EXPECT_EQ(timers.pending(), 1); // still looking
    }
    f.data->pageRecord(QStringLiteral("seo"))->loaded = true;
    f.clock.advance(5000);
    EXPECT_FALSE(done);
}
