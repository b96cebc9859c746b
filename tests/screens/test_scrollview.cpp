#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/input/scrollview.h"
#include "platform/scene/stage.h"
#include "platform/input/switch.h"
#include "platform/input/tableview.h"
#include "platform/input/tapgesture.h"
#include "platform/input/touch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 300 x 200 view at (10, 50) over 1000 points of content.
struct ScrollTest : ::testing::Test {
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    TouchDispatcher& touch = stage.touch();
    ScrollView* view = new ScrollView(300, 200, stage.root());
    std::vector<std::string> seen;

    ScrollTest()
    {
        view->setPosition(10, 50);
        auto* content = new Rect(300, 1000, view);
        content->setAnchor(0, 0);
        view->listener = [this](const TouchEvent& e) {
            seen.push_back(e.phase == TouchPhase::Began ? "began" : e.phase == TouchPhase::Moved ? "moved" : "ended");
        };
    }

    // A finger that drags from y0 to y1 over ms milliseconds in frame steps, then lifts.
    void drag(double x, double y0, double y1, double ms)
    {
        touch.dispatch(TouchPhase::Began, x, y0);
        const int steps = std::max(1, int(ms / Clock::FrameMs));
        for (int i = 1; i <= steps; ++i) {
            clock.advance(Clock::FrameMs);
            touch.dispatch(TouchPhase::Moved, x, y0 + (y1 - y0) * i / steps);
        }
        touch.dispatch(TouchPhase::Ended, x, y1);
    }
};

} // namespace

TEST_F(ScrollTest, AFlickCoastsOnAndComesToRest)
{
    EXPECT_DOUBLE_EQ(view->minScrollY(), 200 - 1000);
    drag(100, 200, 100, 100); // 100 points up in 100 ms
    const double released = view->scrollY();
    EXPECT_NEAR(released, -100, 1e-6);
    EXPECT_TRUE(view->isScrolling());
    clock.advance(300);
    const double coasting = view->scrollY();
    EXPECT_LT(coasting, released - 50);
    clock.advance(5000);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LT(view->scrollY(), coasting);
    EXPECT_GE(view->scrollY(), view->minScrollY());
    EXPECT_FALSE(clock.hasWork()); // nothing keeps the clock pumping once it rests
    EXPECT_EQ(seen.front(), "began");
    EXPECT_EQ(seen.back(), "ended");

    // A finger that stops before lifting leaves the content where it is.
    const double before = view->scrollY();
    touch.dispatch(TouchPhase::Began, 100, 200);
    clock.advance(100);
    touch.dispatch(TouchPhase::Moved, 100, 230);
    clock.advance(300);
    touch.dispatch(TouchPhase::Ended, 100, 230);
    clock.advance(1000);
    EXPECT_NEAR(view->scrollY(), before + 30, 1e-6);
}

TEST_F(ScrollTest, EdgesRubberBandBackOrClamp)
{
    drag(100, 100, 200, 300); // pulling down at the top
    EXPECT_GT(view->scrollY(), 0);
    EXPECT_LT(view->scrollY(), 100); // past the edge the content follows at half pace
    clock.advance(2000);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);

    view->setEdges(ScrollView::Edges::Clamped);
    drag(100, 100, 200, 300);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    drag(100, 240, 60, 60); // a hard flick up runs into the bottom edge and stops there
    clock.advance(5000);
    EXPECT_DOUBLE_EQ(view->scrollY(), view->minScrollY());
}

TEST_F(ScrollTest, ScrollToLockAndPadding)
{
    view->scrollTo(-300, 200);
    clock.advance(100);
    EXPECT_LT(view->scrollY(), 0);
    EXPECT_GT(view->scrollY(), -300);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(view->scrollY(), -300);
    view->scrollTo(-5000); // clamped to the range
    EXPECT_DOUBLE_EQ(view->scrollY(), -800);
    EXPECT_NEAR(view->content()->contentBounds().bottom(), 250, 1e-6); // bottom at the view's

    view->setPadding(28, 50);
    EXPECT_DOUBLE_EQ(view->minScrollY(), 200 - (28 + 1000 + 50));
    view->setScrollHeight(100); // short content does not scroll at all
    EXPECT_DOUBLE_EQ(view->minScrollY(), 0);

    view->setScrollHeight(0);
    view->scrollTo(0);
    view->setLocked(true);
    drag(100, 200, 100, 100);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    EXPECT_EQ(seen.back(), "ended"); // a locked view still reports the touch
}

TEST_F(ScrollTest, AChildHandsTheTouchOverAndIsCancelled)
{
    std::vector<std::string> link;
    auto* row = new Rect(300, 40, view);
    row->setAnchor(0, 0);
    row->onTouch = [&, row](const TouchEvent& e) {
        link.push_back(e.phase == TouchPhase::Began           ? "began"
                           : e.phase == TouchPhase::Moved     ? "moved"
                           : e.phase == TouchPhase::Cancelled ? "cancelled"
                                                              : "ended");
        if (e.phase == TouchPhase::Began)
            touch.setFocus(row);
        if (e.phase == TouchPhase::Moved && TapGesture::movedBeyondHandOver(e))
            ScrollView::enclosing(row)->takeFocus(e);
        return true;
    };
    touch.dispatch(TouchPhase::Began, 100, 70);
    touch.dispatch(TouchPhase::Moved, 100, 62);
    touch.dispatch(TouchPhase::Moved, 100, 58); // 12 points up: the list takes over
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);       // and scrolls from here on, without a jump
    touch.dispatch(TouchPhase::Moved, 100, 38);
    touch.dispatch(TouchPhase::Ended, 100, 38);
    EXPECT_EQ(link, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
    EXPECT_DOUBLE_EQ(view->scrollY(), -20);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved", "moved", "ended"}));

    // A listener that lets go of the touch (a sideways swipe) stops the scrolling.
    seen.clear();
    view->listener = [&](const TouchEvent& e) {
        seen.push_back("x");
        if (e.phase == TouchPhase::Moved)
            touch.setFocus(nullptr, e.id);
    };
    const double y = view->scrollY();
    touch.dispatch(TouchPhase::Began, 100, 200);
    touch.dispatch(TouchPhase::Moved, 100, 180);
    touch.dispatch(TouchPhase::Moved, 100, 150);
    touch.dispatch(TouchPhase::Ended, 100, 150);
    EXPECT_DOUBLE_EQ(view->scrollY(), y - 20);
}

TEST_F(ScrollTest, TableRowsTapAndSwitchesToggle)
{
    view->removeSelf();
    auto* table = new TableView(320, 200, stage.root());
    std::vector<int> rendered, tapped;
    table->onRowRender = [&](Group* row, int i) {
        rendered.push_back(i);
        auto* label = new Text(QString("row %1").arg(i), "Arial", 12, 0, TextAlign::Left, row);
        label->setPosition(100, 15);
    };
    table->onRowTap = [&](int i) { tapped.push_back(i); };
    for (int i = 0; i < 20; ++i)
        table->insertRow(30, i % 2 ? QColor(0, 56, 74) : QColor(0, 0, 0, 0));
    EXPECT_EQ(table->numRows(), 20);
    EXPECT_DOUBLE_EQ(table->row(3)->y(), 90);
    EXPECT_DOUBLE_EQ(table->minScrollY(), 200 - 600);

    touch.dispatch(TouchPhase::Began, 50, 100); // row 3
    touch.dispatch(TouchPhase::Ended, 54, 104);
    touch.dispatch(TouchPhase::Began, 50, 100);
    touch.dispatch(TouchPhase::Moved, 50, 80); // a drag scrolls and taps nothing
    touch.dispatch(TouchPhase::Ended, 50, 60);
    EXPECT_EQ(tapped, (std::vector<int>{3}));
    EXPECT_DOUBLE_EQ(table->scrollY(), -20); // from where the table took over

    rendered.clear();
    table->reloadData();
    EXPECT_EQ(rendered.size(), 20u);
    EXPECT_EQ(table->row(0)->numChildren(), 2); // background and label, not duplicated
    table->deleteAllRows();
    EXPECT_EQ(table->numRows(), 0);

    std::vector<bool> states;
    auto* sw = new Switch(false, stage.root());
    sw->setPosition(100, 300);
    sw->onPress = [&](bool on) { states.push_back(on); };
    touch.dispatch(TouchPhase::Began, 110, 310);
    touch.dispatch(TouchPhase::Ended, 112, 312);
    touch.dispatch(TouchPhase::Began, 110, 310);
    touch.dispatch(TouchPhase::Moved, 110, 330); // moved away: no toggle
    touch.dispatch(TouchPhase::Ended, 110, 330);
    EXPECT_EQ(states, (std::vector<bool>{true}));
    EXPECT_TRUE(sw->isOn());
    sw->setState(false);
    EXPECT_EQ(states.size(), 1u);
}
