/*
 * Drives finger paths across list pages and checks how many pages they turn. Swipe replays a path
 * as a single touch and then runs the clock, so page() reads where the slide has settled. The
 * tests first step past the request time-out, because the list that handles the sideways move is
 * not there while its page waits.
 */
#include "screens/test_listpages_harness.h"

#include <gtest/gtest.h>

namespace {

using platform::TouchPhase;

struct Swipe : ListPagesHarness {
    // Needs at least one point, since the first is read unchecked. The touch ends where the last
    // point lies, and the extra second lets a page slide finish.
    void move(std::initializer_list<QPointF> points)
    {
        auto& touch = shell.rt.stage->touch();
        auto it = points.begin();
        touch.dispatch(TouchPhase::Began, it->x(), it->y());
        QPointF last = *it;
        for (++it; it != points.end(); ++it) {
            touch.dispatch(TouchPhase::Moved, it->x(), it->y());
            last = *it;
        }
        touch.dispatch(TouchPhase::Ended, last.x(), last.y());
        shell.rt.clock.advance(1000);
    }
    QString page() const { return QString(mod::pageName(app.shell->currentPage())); }
};

} // namespace

TEST(ListSwipe, ASidewaysMoveOnAListTurnsExactlyOnePage)
{
    // The limit lies between 7 and 9 points sideways. Vertical travel competes with it: 5 points
    // down first keep links2, while 4 points down still let the later sideways move turn the page.
    struct Case {
        const char* what;
        std::initializer_list<QPointF> path;
        const char* page;
    } cases[] = {
        {"7 points sideways", {{200, 300}, {193, 300}}, "links2"},
        {"9 points sideways", {{200, 300}, {191, 300}}, "links3"},
        {"9 points back", {{100, 300}, {109, 300}}, "links1"},
        {"a long flick moves one page", {{300, 300}, {291, 300}, {200, 301}, {20, 302}}, "links3"},
        {"scrolled 5 points first", {{200, 300}, {200, 305}, {140, 306}, {20, 306}}, "links2"},
        {"4 points down, then sideways", {{200, 300}, {201, 304}, {150, 304}}, "links3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Swipe h;
        h.open(QStringLiteral("links2"), {});
        h.shell.rt.clock.advance(21000); // filled after the time-out
        ASSERT_EQ(h.page(), QStringLiteral("links2"));
        EXPECT_FALSE(h.app.shell->swipeOn()) << "the list moves pages itself";
        h.move(c.path);
        EXPECT_EQ(h.page(), QLatin1String(c.page));
    }
}

TEST(ListSwipe, TheScreenWideSwipeIsOffExactlyWhileAListPageShows)
{
    Swipe h;
    h.open(QStringLiteral("seo4"), {});
    EXPECT_TRUE(h.app.shell->swipeOn()) << "no list yet while the page waits";
    h.shell.rt.clock.advance(21000);
    EXPECT_FALSE(h.app.shell->swipeOn());
    h.show(QStringLiteral("links1"));
    h.shell.rt.clock.advance(1000);
    EXPECT_TRUE(h.app.shell->swipeOn()) << "an overview page turns with the screen-wide swipe";
    h.show(QStringLiteral("seo4")); // kept, shown again
    h.shell.rt.clock.advance(1000);
    EXPECT_FALSE(h.app.shell->swipeOn());
    // links1 follows seo4, so ending on links2 would mean that the list and the screen-wide swipe
    // both took this move.
    h.move({{200, 300}, {150, 300}});
    EXPECT_EQ(h.page(), QStringLiteral("links1")) << "one page, not two";
}
