#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/scene/stage.h"
#include "platform/scene/tween.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct TweenTest : ::testing::Test {
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    Tweens tweens{clock};
    Rect* box = new Rect(10, 10, stage.root());
    int completed = 0;

    TweenParams params(double time, QEasingCurve::Type easing = QEasingCurve::Linear)
    {
        TweenParams p;
        p.time = time;
        p.easing = easing;
        p.onComplete = [this] { ++completed; };
        return p;
    }
};

} // namespace

TEST_F(TweenTest, ReachesEveryEndValueOnceAndCallsBackOnce)
{
    TweenParams p = params(300);
    p.x = 100;
    p.y = -50;
    p.alpha = 0.25;
    p.xScale = 2;
    p.yScale = 0.5;
    p.rotation = 90;
    const Tweens::Id id = tweens.to(box, p);
    clock.advance(150);
    EXPECT_NEAR(box->x(), 50, 1e-6); // linear: halfway at half the time
    EXPECT_TRUE(tweens.isRunning(id));
    clock.advance(200);
    EXPECT_DOUBLE_EQ(box->x(), 100);
    EXPECT_DOUBLE_EQ(box->y(), -50);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(box->xScale(), 2);
    EXPECT_DOUBLE_EQ(box->yScale(), 0.5);
    EXPECT_DOUBLE_EQ(box->rotation(), 90);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.isRunning(id));
    EXPECT_FALSE(clock.hasWork()); // an idle tween engine lets the clock sleep
}

TEST_F(TweenTest, EasingShapesTheWayBetween)
{
    struct Case {
        QEasingCurve::Type easing;
        double atHalf; // x at half time, going from 0 to 100
    };
    const Case cases[] = {
        {QEasingCurve::Linear, 50},
        {QEasingCurve::OutExpo, 100 * (1 - std::pow(2.0, -5))},
        {QEasingCurve::InExpo, 100 * std::pow(2.0, -5)},
        {QEasingCurve::InOutExpo, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.easing));
        box->setX(0);
        TweenParams p = params(400, c.easing);
        p.x = 100;
        tweens.to(box, p);
        clock.advance(200);
        EXPECT_NEAR(box->x(), c.atHalf, 0.5);
        clock.advance(250);
        EXPECT_DOUBLE_EQ(box->x(), 100);
    }
}

TEST_F(TweenTest, DelayFromCancelAndPause)
{
    // The start values are read when the delay has passed, not when the tween is made.
    TweenParams p = params(100);
    p.delay = 100;
    p.x = 100;
    tweens.to(box, p);
    clock.advance(50);
    box->setX(60);
    clock.advance(100); // 50 ms into the move from 60
    EXPECT_NEAR(box->x(), 80, 2);
    clock.advance(100);
    EXPECT_EQ(completed, 1);

    // from: starts at the given values and returns to the current ones.
    box->setAlpha(1);
    TweenParams f = params(100);
    f.alpha = 0;
    tweens.from(box, f);
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
    clock.advance(100);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    EXPECT_EQ(completed, 2);

    // A cancelled tween stays where it was and never calls back.
    TweenParams c = params(100);
    c.y = 100;
    const Tweens::Id id = tweens.to(box, c);
    clock.advance(50);
    tweens.cancel(id);
    const double y = box->y();
    clock.advance(200);
    EXPECT_DOUBLE_EQ(box->y(), y);
    EXPECT_EQ(completed, 2);

    // Paused time does not count.
    box->setY(0);
    TweenParams q = params(100);
    q.y = 100;
    const Tweens::Id pid = tweens.to(box, q);
    clock.advance(50);
    tweens.pause(pid);
    clock.advance(500);
    EXPECT_NEAR(box->y(), 50, 1e-6);
    tweens.resume(pid);
    clock.advance(50);
    EXPECT_DOUBLE_EQ(box->y(), 100);
    EXPECT_EQ(completed, 3);

    TweenParams all = params(100);
    all.x = 0;
    tweens.to(box, all);
    tweens.to(box, all);
    tweens.cancelAll(box);
    clock.advance(200);
    EXPECT_EQ(completed, 3);
}

TEST_F(TweenTest, ATargetRemovedMidwayEndsTheTweenSilently)
{
    TweenParams p = params(200);
    p.x = 100;
    const Tweens::Id id = tweens.to(box, p);
    clock.advance(100);
    box->removeSelf();
    clock.advance(200);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tweens.isRunning(id));

    // A completion handler may start the next tween on the same object.
    auto* other = new Rect(1, 1, stage.root());
    TweenParams first = params(100);
    first.x = 10;
    first.onComplete = [&] {
        TweenParams second = params(100);
        second.x = 20;
        tweens.to(other, second);
    };
    tweens.to(other, first);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(other->x(), 20);
    EXPECT_EQ(completed, 1);
}

TEST(TweenInRealTime, TheFirstTweenAfterTheAppSleptRunsItsWholeTime)
{
    double ms = 0;
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    Tweens tweens{clock};
    clock.startRealTime([&] { return ms; });
    clock.pumpFrame();
    ASSERT_TRUE(clock.pumpSleeping()) << "nothing scheduled";

    // Ten idle seconds later a touch starts a tween; the event is timed when it happens.
    ms = 10000;
    EXPECT_EQ(clock.now(), 10000);
    Rect* box = new Rect(10, 10, stage.root());
    TweenParams p;
    p.time = 300;
    p.x = 300;
    p.easing = QEasingCurve::Linear;
    tweens.to(box, p);
    EXPECT_FALSE(clock.pumpSleeping());
    ms += 100;
    clock.pumpFrame();
    EXPECT_NEAR(box->x(), 100, 1e-6);
    ms += 200;
    clock.pumpFrame();
    EXPECT_NEAR(box->x(), 300, 1e-6);
    EXPECT_TRUE(clock.pumpSleeping());
}

TEST(FastTime, JumpsToWhatIsDueUnlessARequestIsInFlight)
{
    double real = 0;
    bool inFlight = false;
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    Tweens tweens{clock};
    clock.startFastTime([&] { return inFlight; }, [&] { return real; });
    std::vector<double> fired;
    clock.timer(5000, [&] { fired.push_back(clock.now()); });
    clock.timer(2000, [&] { fired.push_back(clock.now()); });

    // No real time passes: each beat lands on the next timer, exactly when it is due.
    clock.pumpFrame();
    clock.pumpFrame();
    EXPECT_EQ(fired, (std::vector<double>{2000, 5000}));
    EXPECT_TRUE(clock.pumpSleeping());

    // A tween runs frame by frame, a frame's time per beat.
    Rect* box = new Rect(10, 10, stage.root());
    TweenParams p;
    p.time = 300;
    p.x = 300;
    p.easing = QEasingCurve::Linear;
    tweens.to(box, p);
    clock.pumpFrame();
    EXPECT_NEAR(clock.now(), 5000 + Clock::FrameMs, 1e-6);
    for (int i = 0; i < 20 && !clock.pumpSleeping(); ++i)
        clock.pumpFrame();
    EXPECT_NEAR(box->x(), 300, 1e-6);

    // With a request open the app waits for real time, so its time-outs mean what they say.
    const double start = clock.now();
    clock.timer(1000, [&] { fired.push_back(clock.now()); });
    inFlight = true;
    real += 400;
    clock.pumpFrame();
    EXPECT_NEAR(clock.now(), start + 400, 1e-6);
    EXPECT_EQ(fired.size(), 2u);
    inFlight = false;
    clock.pumpFrame();
    EXPECT_NEAR(fired.back(), start + 1000, 1e-6);
}

TEST(TweenInRealTime, BetweenTimersThePumpRestsAndInputIsTimedWhenItHappens)
{
    double ms = 0;
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    Tweens tweens{clock};
    clock.startRealTime([&] { return ms; });
    int ticks = 0;
    clock.timer(
        10000, [&] { ++ticks; }, 0);
    clock.pumpFrame();
    // Nothing moves: the next beat is the timer's, not the next frame's.
    EXPECT_TRUE(clock.pumpSleeping());
    EXPECT_EQ(clock.pumpInterval(), 10000);

    // A touch 4 s in starts a tween; it runs from then, frame by frame.
    ms = 4000;
    EXPECT_EQ(clock.now(), 4000);
    Rect* box = new Rect(10, 10, stage.root());
    TweenParams p;
    p.time = 300;
    p.x = 300;
    p.easing = QEasingCurve::Linear;
    tweens.to(box, p);
    EXPECT_FALSE(clock.pumpSleeping());
    EXPECT_EQ(clock.pumpInterval(), int(Clock::FrameMs));
    ms += 150;
    clock.pumpFrame();
    EXPECT_NEAR(box->x(), 150, 1e-6);
    ms += 150;
    clock.pumpFrame();
    EXPECT_NEAR(box->x(), 300, 1e-6);
    // Done: back to resting until the timer, which still falls due at 10 s.
    EXPECT_EQ(clock.pumpInterval(), 10000 - 4300);
    ms = 10000;
    clock.pumpFrame();
    EXPECT_EQ(ticks, 1);
}
