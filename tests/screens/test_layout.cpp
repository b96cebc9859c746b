#include "mod/kit/layout.h"
#include "mod/shell/tabbar.h"
#include "platform/core/clock.h"
#include "platform/scene/stage.h"
#include "screens/test_native_app.h"

#include <gtest/gtest.h>

// Letterboxing by hand: scale = min(w / 320, h / 480); the visible height is h / scale and
// the top offset half the overhang, negative; the status bar is its pixels / scale.
TEST(Layout, MetricsPerDevice)
{
    // The parts add up to the lower screen edge, half the overhang below 480. For iphone5 the
    // overhang is 568 - 480 = 88, so the edge lies at 524 = 27 + 438 + 59.
    struct Case {
        const char* profile;
        double screenHeight, contentY, contentHeight, menuHeight;
        bool tall;
        // fixBottom differs by platform, 3 on the iPhones and 2 on Android; the other columns here
        // follow the tall flag.
        double bottomPadding, fixBottom, textPadding, title, body, titleComparison, listDistance;
    } cases[] = {
        {"iphone4", 480, 71, 350, 59, false, 14, 3, 0, 42, 20, 18, 26},
        {"iphone5", 568, 27, 438, 59, true, 20, 3, 12, 48, 22, 22, 31},
        {"iphonex", 692.907, -17.906, 520.360, 84, true, 20, 3, 12, 48, 22, 22, 31},
        {"android-hdpi", 533.333, 49.667, 398, 59, false, 14, 2, 0, 42, 20, 18, 26},
        {"android-xxhdpi", 568.889, 28.778, 436.667, 59, true, 20, 2, 12, 48, 22, 22, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // The layout record from a stage and a tab bar alone, as the app works it out.
        nativeTestApp();
        platform::Clock clock;
        platform::Stage stage(*platform::deviceProfile(QString::fromLatin1(c.profile)), clock, true);
        const mod::Device device = mod::Device::from(stage.device());
        mod::Menu menu(stage, device);
        // The menu must exist first, because its height is part of the measurement.
        const mod::Layout l = mod::Layout::compute(device, mod::Layout::measure(stage, menu.height()));
        EXPECT_NEAR(l.screenWidth, 320, 1e-3);
        EXPECT_NEAR(l.screenHeight, c.screenHeight, 1e-3);
        EXPECT_NEAR(l.contentY, c.contentY, 1e-3);
        EXPECT_NEAR(l.contentHeight, c.contentHeight, 1e-3);
        EXPECT_NEAR(l.contentHeightNoMenu, c.contentHeight + c.menuHeight, 1e-3);
        EXPECT_EQ(menu.height(), c.menuHeight);
        EXPECT_EQ(l.tall, c.tall);
        EXPECT_EQ(l.BottomPadding, c.bottomPadding);
        EXPECT_EQ(l.FixUpper, 5);
        EXPECT_EQ(l.FixBottom, c.fixBottom);
        EXPECT_EQ(l.TextPadding, c.textPadding);
        EXPECT_EQ(l.FontSize_Title, c.title);
        EXPECT_EQ(l.FontSize_Default, c.body);
        EXPECT_EQ(l.FontSize_Title_Comparison, c.titleComparison);
        EXPECT_EQ(l.FontSize_Default_Comparison, 18);
        EXPECT_EQ(l.ListFixY, -1);
        EXPECT_EQ(l.ListDistanceY, c.listDistance);
    }
}

TEST(Layout, TransitionPresetsStartSlowAndSwitch)
{
    using platform::Effect;
    mod::Layout l = mod::Layout::compute(mod::Device{}, mod::Layout::Metrics{});
    EXPECT_EQ(l.transitionSlideLeft.effect, Effect::SlideLeft);
    EXPECT_EQ(l.transitionSlideLeft.time, 340);
    EXPECT_EQ(l.transitionSlideRight.effect, Effect::SlideRight);
    EXPECT_EQ(l.transitionSlideRight.time, 340);
    // Only the times change, from 340 to 260; the effects must survive the switch.
    l.useFastTransitions(true);
    EXPECT_EQ(l.transitionSlideLeft.time, 260);
    EXPECT_EQ(l.transitionSlideRight.effect, Effect::SlideRight);
    EXPECT_EQ(l.transitionSlideRight.time, 260);
    EXPECT_EQ(l.bggradient.top, QColor(0, 75, 106));
    EXPECT_EQ(l.bggradient.bottom, QColor(0, 56, 74));
}
