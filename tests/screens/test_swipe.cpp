// The screen-wide swipe and the header's arrows on the whole app: where a swipe may start,
// how far it must go, one page per touch, and the transition speed by wall-clock second.
#include "screens/test_shell_harness.h"

#include "platform/input/touch.h"

#include <gtest/gtest.h>

namespace {

using platform::TouchPhase;

// Drives the whole app with made-up touches and checks which page they lead to, how long the
// transition runs and whether a swipe time is recorded. Two clocks are kept apart: the stepped
// clock runs transitions, while the calendar stands at 12:00:05.000 until a test pins another
// time. A test walks to a page, lets it settle, touches, then reads the page or measures the
// transition, which has to happen before anything settles it away.
struct SwipeApp : ShellApp {
    SwipeApp()
        : ShellApp([](mod::Settings& s) { s.confirmedPrivacyPolicy = true; })
    {
        app.menu->activateAll();
        s.rt.calendar.fixNow(at(0));
    }
    static QDateTime at(int ms) { return QDateTime(QDate(2014, 3, 10), QTime(12, 0, 5)).addMSecs(ms); }
    // The first call lands on seo1 and the second goes on to seo2, a page with neighbours on both
    // sides. Neither counts as a swipe, so the next touch is still the first one.
    void toSeo2()
    {
        shell().btnSEO();
        settle();
        shell().nextPage();
        settle();
    }
    // One finger: down, the given moves from the start, up.
    void touch(double x, double y, std::initializer_list<std::pair<double, double>> moves)
    {
        auto& t = s.rt.stage->touch();
        t.dispatch(TouchPhase::Began, x, y);
        double ex = x, ey = y;
        // Offsets count from where the finger went down, not from the previous move: {-10, 0},
        // {40, 0} from x = 200 visits 190, then 240. The finger lifts at the last point visited.
        for (const auto& [dx, dy] : moves) {
            ex = x + dx;
            ey = y + dy;
            t.dispatch(TouchPhase::Moved, ex, ey);
        }
        t.dispatch(TouchPhase::Ended, ex, ey);
    }
    // How long the scene transition under way lasts, to the millisecond.
    int transitionMs()
    {
        int ms = 0;
        // Stepping by 1 ms gives the exact length; the limit of 2000 ends the loop if a transition
        // never does. With none under way the result is 0.
        while (scenes().isTransitioning() && ms < 2000) {
            s.rt.clock.advance(1);
            ++ms;
        }
        return ms;
    }
};

} // namespace

TEST(Swipe, WhereItStartsAndHowItMoves)
{
    struct Row {
        const char* what;
        const char* page; // where the touch is made
        const char* orientation;
        double y; // the start, points from the top of the content area
        std::initializer_list<std::pair<double, double>> moves;
        const char* after;
    };
    // Both limits are strict: 4 points sideways fail and 4.5 pass, 30 down against 30 sideways
    // fails and 29 passes. In the creeping row no single step exceeds 3 points, so only the
    // distance from the start can trigger the move.
    const Row rows[] = {
        {"left moves on", "seo2", "portrait", 100, {{-30, 0}}, "seo3"},
        {"right moves back", "seo2", "portrait", 100, {{30, 0}}, "seo1"},
        {"never on home", "home", "portrait", 100, {{-30, 0}}, "home"},
        {"not from the header", "seo2", "portrait", -10, {{-30, 0}}, "seo2"},
        {"not from the content area's top edge", "seo2", "portrait", 0, {{-30, 0}}, "seo2"},
        {"from just under it", "seo2", "portrait", 0.5, {{-30, 0}}, "seo3"},
        {"from the tab bar", "seo2", "portrait", 470 - 64, {{-30, 0}}, "seo3"},
        {"as far down as sideways", "seo2", "portrait", 100, {{-30, 30}}, "seo2"},
        {"a little less down than sideways", "seo2", "portrait", 100, {{-30, 29}}, "seo3"},
        {"4 points is not enough", "seo2", "portrait", 100, {{-4, 0}}, "seo2"},
        {"4.5 points is", "seo2", "portrait", 100, {{-4.5, 0}}, "seo3"},
        {"creeping past 4 points", "seo2", "portrait", 100, {{-2, 0}, {-4, 0}, {-5, 0}}, "seo3"},
        {"one page per touch, however far", "seo2", "portrait", 100, {{-10, 0}, {-100, 0}, {-200, 0}}, "seo3"},
        {"back and forth in one touch", "seo2", "portrait", 100, {{-10, 0}, {40, 0}}, "seo3"},
        {"a turn down first, then sideways", "seo2", "portrait", 100, {{0, 20}, {-60, 20}}, "seo3"},
        {"nothing in landscape", "seo2", "landscapeLeft", 100, {{-30, 0}}, "seo2"},
        {"nor the other way round", "seo2", "landscapeRight", 100, {{30, 0}}, "seo2"},
        {"past the last page", "links3", "portrait", 100, {{-30, 0}}, "links3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SwipeApp h;
        if (QLatin1String(r.page) != QLatin1String("home")) {
            h.toSeo2();
            // Walks forward only, so a row's page must be seo2 or one that nextPage reaches from
            // there; any other name would loop forever.
            while (QString(mod::pageName(h.shell().currentPage())) != QLatin1String(r.page)) {
                h.shell().nextPage();
                h.settle();
            }
        }
        h.shell().orient(QLatin1String(r.orientation));
        // A negative y falls above the content area, in the header.
        h.touch(200, h.app.layout.contentY + r.y, r.moves);
        EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QLatin1String(r.after));
    }
}

TEST(Swipe, EachTouchMayMoveAgain)
{
    SwipeApp h;
    h.toSeo2();
    h.touch(200, 240, {{-30, 0}});
    h.settle();
    h.touch(200, 240, {{-30, 0}});
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4"));
    // The second removal finds the swipe already off and must do no harm.
    h.shell().removeSwipe();
    h.shell().removeSwipe();
    h.settle();
    h.touch(200, 240, {{30, 0}});
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4")) << "switched off";
    h.shell().addSwipe();
    // With two handlers, this one touch would go from seo4 back to seo2.
    h.shell().addSwipe();
    h.touch(200, 240, {{30, 0}});
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo3"))
        << "on twice is one handler: one page";
}

// The second of two moves is fast when both fall in the same wall-clock second, whatever the
// time between them.
TEST(Swipe, SpeedByWallClockSecond)
{
    struct Row {
        const char* what;
        int firstMs, secondMs; // wall-clock times of the two moves, from 12:00:05.000
        bool byArrow;          // the second move by the header's next arrow
        int ms;                // the second move's transition
    };
    // 100 and 900 lie 800 ms apart but both within 12:00:05, so the second move is fast. 950 and
    // 1050 straddle 12:00:06 and are slow. 60000 gives 12:01:05, which shows that comparing the
    // seconds field alone is not enough.
    const Row rows[] = {
        {"same second", 100, 900, false, 260},
        {"same second, by the arrow", 100, 900, true, 260},
        {"next second, 100 ms later", 950, 1050, false, 340},
        {"next second, by the arrow", 950, 1050, true, 340},
        {"a minute later, same seconds field", 0, 60000, false, 340},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SwipeApp h;
        h.toSeo2();
        h.s.rt.calendar.fixNow(SwipeApp::at(r.firstMs));
        h.touch(200, 240, {{-30, 0}});
        // The calls in toSeo2 ran at 12:00:05.000, the same second as most rows' first swipe, yet
        // must not make it fast.
        EXPECT_EQ(h.transitionMs(), 340) << "the first move ever is slow";
        h.settle();
        h.s.rt.calendar.fixNow(SwipeApp::at(r.secondMs));
        if (r.byArrow)
            h.s.tap(300, h.shell().view().header->y() + 26);
        else
            h.touch(200, 240, {{-30, 0}});
        // Without a page change the measured time would say nothing about speed.
        ASSERT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4"));
        EXPECT_EQ(h.transitionMs(), r.ms);
    }
}

TEST(Swipe, HiddenArrowsTakeNoTouch)
{
    SwipeApp h;
    h.shell().btnSEO(); // seo1: no previous arrow
    h.settle();
    const double y = h.shell().view().header->y() + 26;
    h.s.tap(20, y);
    EXPECT_EQ(h.shell().latestSwipe(), 0) << "the hidden area did not move";
    h.s.tap(300, y);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo2"));
    EXPECT_NE(h.shell().latestSwipe(), 0);
    h.settle();
    h.shell().btnNext(false);
    const qint64 before = h.shell().latestSwipe();
    // A later time makes a wrongly recorded swipe show up; at the old time it could store the same
    // value again unnoticed.
    h.s.rt.calendar.fixNow(SwipeApp::at(3000));
    h.s.tap(300, y);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo2"));
    EXPECT_EQ(h.shell().latestSwipe(), before);
    h.s.tap(20, y); // shown again since seo2
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
}
