/*
 * Checks how a touch finds its receiver: the dispatcher offers a phase at a content point to the
 * topmost object there, then to those beneath until one consumes it, and finally to the runtime
 * listeners. Focus, handing over and a modal layer change that path, and each has its own test.
 * Objects and listeners write to one shared log, so the expected list shows both who was asked and
 * in what order. Most tests call the dispatcher directly; one sends Qt mouse events to the
 * viewport to cover the conversion from pixels.
 */
#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"
#include "platform/input/touch.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A stage with a log of who saw which phase: "name:phase".
struct TouchTest : ::testing::Test {
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    // Refers into the stage, so it has to be declared after it.
    TouchDispatcher& touch = stage.touch();
    std::vector<std::string> log;

    static const char* phaseName(TouchPhase p)
    {
        switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        default:
            return "cancelled";
        }
    }

    // A 100 x 100 square with its top-left corner at (x, y) that logs and consumes or not.
    Rect* square(Group* parent, const std::string& name, double x, double y, bool consumes)
    {
        // The parent takes the object in, and later children lie above earlier ones, so the order
        // of calls in a test decides who is asked first.
        auto* r = new Rect(100, 100, parent);
        // With the anchor at (0, 0) the position means the top-left corner, which the coordinates
        // in the tests rely on.
        r->setAnchor(0, 0);
        r->setPosition(x, y);
        // The name is copied because the handler runs long after the argument is gone.
        r->onTouch = [this, name, consumes](const TouchEvent& e) {
            log.push_back(name + ":" + phaseName(e.phase));
            return consumes;
        };
        return r;
    }

    void runtimeLog()
    {
        touch.addRuntimeListener([this](const TouchEvent& e) {
            log.push_back(std::string("runtime:") + phaseName(e.phase));
            return true;
        });
    }

    void tap(double x, double y)
    {
        // Began and Ended are dispatched at the same point with no Moved between, so an object
        // that consumes logs two entries per tap.
        touch.dispatch(TouchPhase::Began, x, y);
        touch.dispatch(TouchPhase::Ended, x, y);
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(TouchTest, TopmostFirstAndPassedOnUntilConsumedThenRuntime)
{
    runtimeLog();
    Group* root = stage.root();
    square(root, "bottom", 0, 0, true);
    auto* g = new Group(root);
    square(g, "middle", 50, 50, false);
    square(root, "top", 80, 80, false);
    g->onTouch = [this](const TouchEvent&) {
        log.push_back("group");
        return false;
    };

    // The squares cover 0 to 100, 50 to 150 and 80 to 180 both ways, so 90 lies in all three and
    // 140 in the upper two. The group is asked after its child has passed the touch on, and before
    // anything beneath the group.
    touch.dispatch(TouchPhase::Began, 90, 90); // under all three
    EXPECT_EQ(log, (Log{"top:began", "middle:began", "group", "bottom:began"}));

    log.clear();
    // Without focus, Ended is hit-tested on its own and does not go back to "bottom", which
    // consumed Began.
    touch.dispatch(TouchPhase::Ended, 140, 140); // top and middle pass it on: runtime
    EXPECT_EQ(log, (Log{"top:ended", "middle:ended", "group", "runtime:ended"}));

    log.clear();
    tap(300, 400); // over nothing
    EXPECT_EQ(log, (Log{"runtime:began", "runtime:ended"}));
}

TEST_F(TouchTest, HiddenTransparentAndClippedObjectsAreMissedUnlessHitTestable)
{
    runtimeLog();
    Group* root = stage.root();
    Rect* hidden = square(root, "hidden", 0, 0, true);
    hidden->setVisible(false);
    auto* hiddenGroup = new Group(root);
    square(hiddenGroup, "inHiddenGroup", 0, 0, true);
    hiddenGroup->setVisible(false);
    Rect* clear = square(root, "clear", 0, 0, true);
    clear->setAlpha(0);

    tap(50, 50);
    EXPECT_EQ(log, (Log{"runtime:began", "runtime:ended"}));

    log.clear();
    clear->setHitTestable(true);
    tap(50, 50);
    EXPECT_EQ(log, (Log{"clear:began", "clear:ended"}));

    // A clip (mask) cuts away the part of a child outside it.
    log.clear();
    auto* masked = new Group(root);
    square(masked, "masked", 200, 0, true);
    // The square spans x 200 to 300 but the clip ends at 250, so the tap at 220 hits it and the
    // one at 280 goes on to the runtime listener.
    masked->setClip(QRectF(200, 0, 50, 50));
    tap(220, 20);
    tap(280, 20);
    EXPECT_EQ(log, (Log{"masked:began", "masked:ended", "runtime:began", "runtime:ended"}));
}

TEST_F(TouchTest, FocusTakesEveryLaterPhaseAndEndsWithTheTouch)
{
    runtimeLog();
    Rect* a = square(stage.root(), "a", 0, 0, false);
    square(stage.root(), "b", 200, 200, true);
    a->onTouch = [this, a](const TouchEvent& e) {
        log.push_back(std::string("a:") + phaseName(e.phase));
        if (e.phase == TouchPhase::Began)
            touch.setFocus(a);
        // The starting point stays with the touch: it is still 10 when the finger has moved to
        // 250.
        EXPECT_EQ(e.xStart, 10);
        return false; // focus holds even when the holder does not consume
    };
    touch.dispatch(TouchPhase::Began, 10, 10);
    touch.dispatch(TouchPhase::Moved, 250, 250); // over b, yet a has the focus
    touch.dispatch(TouchPhase::Ended, 250, 250);
    // The runtime listener hears Began because a did not consume it. From then on focus keeps the
    // other phases to a, even though it still returns false.
    EXPECT_EQ(log, (Log{"a:began", "runtime:began", "a:moved", "a:ended"}));
    // The handler does not release the focus itself; the end of the touch does.
    EXPECT_EQ(touch.focus(), nullptr);

    log.clear();
    tap(250, 250); // the next touch is hit-tested again
    EXPECT_EQ(log, (Log{"b:began", "b:ended"}));

    // A focus holder removed mid-touch leaves the touch to hit testing.
    log.clear();
    touch.dispatch(TouchPhase::Began, 10, 10);
    a->removeSelf();
    // The focus holder is gone, so this phase is hit-tested at (250, 250) and finds b.
    touch.dispatch(TouchPhase::Ended, 250, 250);
    EXPECT_EQ(log, (Log{"a:began", "runtime:began", "b:ended"}));
}

TEST_F(TouchTest, HandOverCancelsTheChildAndRedirectsTheTouch)
{
    Rect* list = square(stage.root(), "list", 0, 0, true);
    // Lies exactly over the list and would win hit testing, so a later phase reaching the list
    // shows that focus was handed over.
    Rect* link = square(stage.root(), "link", 0, 0, true);
    link->onTouch = [this, link, list](const TouchEvent& e) {
        log.push_back(std::string("link:") + phaseName(e.phase));
        if (e.phase == TouchPhase::Began)
            touch.setFocus(link);
        if (e.phase == TouchPhase::Cancelled)
            touch.setFocus(nullptr); // a careless child releasing focus it no longer holds
        // The distance is taken from the start at y 10: 18 gives 8 points and stays with the link,
        // 21 gives 11 and is over the limit.
        if (e.phase == TouchPhase::Moved && TapGesture::movedBeyondHandOver(e))
            touch.handOver(list, e);
        return true;
    };
    touch.dispatch(TouchPhase::Began, 10, 10);
    touch.dispatch(TouchPhase::Moved, 10, 18); // 8 points: still the link's
    touch.dispatch(TouchPhase::Moved, 10, 21); // 11 points: handed over
    touch.dispatch(TouchPhase::Moved, 10, 40);
    touch.dispatch(TouchPhase::Ended, 10, 40);
    // The link is cancelled during the move to 21, and that move is not repeated to the list,
    // which first hears the one to 40. The link's release of focus while being cancelled must not
    // take it from the list.
    EXPECT_EQ(log, (Log{"link:began", "link:moved", "link:moved", "link:cancelled", "list:moved", "list:ended"}));
}

TEST_F(TouchTest, AModalLayerSwallowsTouchesOutsideItsObjects)
{
    runtimeLog();
    square(stage.root(), "below", 0, 0, true);
    auto* overlay = new Group(stage.root());
    square(overlay, "dialog", 100, 100, false);
    square(stage.root(), "above", 250, 0, false);
    // Children of the root are stacked in the order made, so "below" lies under the modal group
    // and "above" over it.
    touch.setModal(overlay);

    tap(50, 50);   // on the object below: nobody
    tap(150, 150); // on the dialog, which does not consume: swallowed, no runtime
    tap(260, 10);  // above the modal layer: still reachable
    // "above" does not consume either, yet the runtime listener hears nothing: what gets past it
    // stops at the modal layer.
    EXPECT_EQ(log, (Log{"dialog:began", "dialog:ended", "above:began", "above:ended"}));

    log.clear();
    touch.setModal(nullptr);
    tap(50, 50);
    EXPECT_EQ(log, (Log{"below:began", "below:ended"}));
}

TEST_F(TouchTest, WindowMouseEventsArriveAsContentPointTouches)
{
    runtimeLog();
    std::vector<QPointF> at;
    touch.addRuntimeListener([&](const TouchEvent& e) {
        at.emplace_back(e.x, e.y);
        return false;
    });
    // iphone5 headless: 2 pixels a point, content starting 88 pixels down.
    QWidget* vp = stage.viewport();
    // Undoing the offset and the scale gives x = 100 / 2 = 50 and y = (148 - 88) / 2 = 30.
    const QPointF px(100, 88 + 60);
    QMouseEvent press(QEvent::MouseButtonPress, px, vp->mapToGlobal(px), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, px, vp->mapToGlobal(px), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Qt sends a double click in place of the second press, so it must count as the beginning of a
    // touch or the second tap would be lost.
    QMouseEvent twice(QEvent::MouseButtonDblClick, px, vp->mapToGlobal(px), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QApplication::sendEvent(vp, &release);
    QApplication::sendEvent(vp, &twice); // a quick second tap
    QApplication::sendEvent(vp, &release);
    // Two taps with a beginning and an end each make four points.
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0].x(), 50, 1e-6);
    EXPECT_NEAR(at[0].y(), 30, 1e-6);
}

TEST_F(TouchTest, AHandlerMayRemoveItsOwnObject)
{
    Rect* r = square(stage.root(), "unused", 0, 0, true);
    const std::string name = "closing";
    // Replaces the logging handler from square(), so "unused" does not reach the log.
    r->onTouch = [this, r, name](const TouchEvent&) {
        r->removeSelf();
        log.push_back(name + " removed"); // the handler's own state outlives the object
        return true;
    };
    tap(10, 10);
    // One entry for two phases: the object is gone when Ended arrives, and there is no runtime
    // listener here to log it.
    EXPECT_EQ(log, (Log{"closing removed"}));
    EXPECT_EQ(stage.root()->numChildren(), 0);
}
