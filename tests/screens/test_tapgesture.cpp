// The small-control rule every tappable control shares (links, tiles, table rows, switches,
// the Android menu's rows), driven through the touch dispatcher.
#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/input/scrollview.h"
#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"
#include "platform/input/touch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Step {
    TouchPhase phase;
    double x, y;
};

struct Case {
    const char* name;
    bool inScroller;
    std::vector<Step> steps;
    int taps;
    bool scrollerHasTouch; // after the last step but one
};

constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended, C = TouchPhase::Cancelled;

// The control is a 200 x 100 square at (0, 0); every touch starts at (50, 50).
const Case Cases[] = {
    {"tap", false, {{B, 50, 50}, {E, 50, 50}}, 1, false},
    {"release seven points off in both directions", false, {{B, 50, 50}, {M, 57, 43}, {E, 57, 43}}, 1, false},
    {"release eight points off", false, {{B, 50, 50}, {E, 58, 50}}, 0, false},
    {"ten points keep the touch, back is a tap", true, {{B, 50, 50}, {M, 60, 40}, {M, 52, 50}, {E, 52, 50}}, 1, false},
    {"eleven points hand over to the scroller", true, {{B, 50, 50}, {M, 50, 61}, {M, 50, 50}, {E, 50, 50}}, 0, true},
    {"eleven points let go, back under the finger",
     false,
     {{B, 50, 50}, {M, 61, 50}, {M, 50, 50}, {E, 50, 50}},
     0,
     false},
    {"cancelled where it began", false, {{B, 50, 50}, {C, 50, 50}}, 0, false},
    {"cancelled inside a scroller", true, {{B, 50, 50}, {C, 50, 50}}, 0, false},
};

class TapGestureTable : public ::testing::TestWithParam<Case> {
protected:
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    TouchDispatcher& touch = stage.touch();
};

} // namespace

TEST_P(TapGestureTable, TapsOnlyOnAReleaseWithinSevenPointsWhileHoldingTheTouch)
{
    const Case& c = GetParam();
    ScrollView* scroller = nullptr;
    Group* parent = stage.root();
    if (c.inScroller) {
        scroller = new ScrollView(200, 100, stage.root());
        auto* content = new Rect(200, 1000, scroller);
        content->setAnchor(0, 0);
        parent = scroller;
    }
    auto* control = new Rect(200, 100, parent);
    control->setAnchor(0, 0);
    int taps = 0;
    std::vector<bool> highlight;
    TapGesture rule;
    rule.scroller = scroller;
    rule.pressed = [&](bool down) { highlight.push_back(down); };
    rule.onTap = [&] { ++taps; };
    control->onTouch = [&](const TouchEvent& e) { return rule.handle(touch, control, e); };

    for (size_t i = 0; i < c.steps.size(); ++i) {
        if (i + 1 == c.steps.size()) {
            EXPECT_EQ(scroller && touch.focus() == scroller, c.scrollerHasTouch) << c.name;
        }
        touch.dispatch(c.steps[i].phase, c.steps[i].x, c.steps[i].y);
    }
    EXPECT_EQ(taps, c.taps) << c.name;
    ASSERT_FALSE(highlight.empty()) << c.name;
    EXPECT_TRUE(highlight.front()) << c.name;
    EXPECT_FALSE(highlight.back()) << c.name; // the highlight never stays on
    EXPECT_EQ(touch.focus(), nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TapGestureTable, ::testing::ValuesIn(Cases));

// A release that reaches the control after another object took the touch is no tap, even
// at the point where the touch began.
TEST(TapGesture, ALostFocusNeverTaps)
{
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    TouchDispatcher& touch = stage.touch();
    auto* control = new Rect(100, 100, stage.root());
    auto* other = new Rect(10, 10, stage.root());
    int taps = 0;
    TapGesture rule;
    rule.onTap = [&] { ++taps; };

    touch.dispatch(TouchPhase::Began, 5, 5);
    TouchEvent e;
    e.phase = TouchPhase::Began;
    e.x = e.xStart = e.y = e.yStart = 5;
    e.target = control;
    rule.handle(touch, control, e);
    touch.setFocus(other);
    e.phase = TouchPhase::Ended;
    rule.handle(touch, control, e);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(touch.focus(), other); // and the rule leaves the other's hold alone
}
