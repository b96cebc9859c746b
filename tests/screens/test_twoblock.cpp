#include "mod/app/app.h"
#include "mod/kit/twoblocklayout.h"
#include "screens/test_gui_harness.h"

#include <gtest/gtest.h>

using platform::Group;

namespace {

platform::Rect* block(Group* parent, double w, double h)
{
    auto* g = new Group(parent);
    auto* r = new platform::Rect(w, h, g);
    r->setAnchor(0, 0);
    return r;
}

} // namespace

// Expected places worked out by hand from each device's content area, paddings and fixes.
TEST(TwoBlock, BlocksFitTheContentAreaOfEachDevice)
{
    struct Case {
        const char* profile;
        int mode;
        double upperLeft, upperTop, lowerTop, dividerBottom; // dividerBottom 0: none
    } cases[] = {
        // Mode 1: lower block of 120 a padding above the menu (plus FixBottom), the upper block
        // of 80 centred in the room above it (plus FixUpper), the divider between them.
        {"iphone4", 1, 0, 177 - 40, 290, 274},
        {"iphone5", 1, 0, 171 - 40, 328, 306},
        {"android-xxhdpi", 1, 0, 172 - 40 - 4, 327, 306}, // Android: the upper block 4 higher
        // Mode 4: fixed fractions, no spacer, so the narrow upper block is centred itself.
        {"iphone4", 4, 60, 91, 246, 0},
        {"iphone5", 4, 60, 47, 246, 0},
        {"android-xxhdpi", 4, 60, 45, 248, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " mode " << c.mode);
        ShellRuntime s(QString::fromLatin1(c.profile));
        mod::App app(s.rt, mod::Config::fromBuild());
        auto* view = new Group(s.rt.stage->root());
        platform::Rect* upper = block(view, 200, 80);
        platform::Rect* lower = block(view, 280, 120);
        lower->setX(20);
        platform::Image* divider = mod::layOutTwoBlocks(view, upper->parentGroup(), lower->parentGroup(), app.layout,
                                                        app.device, c.mode, c.mode == 1);
        const QRectF u = upper->contentBounds(), l = lower->contentBounds();
        EXPECT_DOUBLE_EQ(u.left(), c.upperLeft);
        EXPECT_DOUBLE_EQ(u.top(), c.upperTop);
        EXPECT_DOUBLE_EQ(l.left(), 20);
        EXPECT_DOUBLE_EQ(l.top(), c.lowerTop);
        if (c.dividerBottom == 0) {
            EXPECT_EQ(divider, nullptr);
            EXPECT_EQ(view->numChildren(), 2);
        } else {
            ASSERT_TRUE(divider);
            EXPECT_EQ(divider->parentGroup(), view);
            EXPECT_EQ(divider->path(), QStringLiteral("data/img/division.png"));
            EXPECT_TRUE(divider->isLoaded());
            EXPECT_EQ(divider->contentBounds(), QRectF(0, c.dividerBottom - 17, 320, 17));
            // Both blocks measure the full width through their spacers.
            EXPECT_EQ(upper->parentGroup()->width(), 320);
            EXPECT_EQ(lower->parentGroup()->width(), 320);
        }
        view->removeSelf();
    }
}

TEST(TwoBlock, ModeOneWithoutDivider)
{
    ShellRuntime s(QStringLiteral("iphone4"));
    mod::App app(s.rt, mod::Config::fromBuild());
    auto* view = new Group(s.rt.stage->root());
    platform::Rect* upper = block(view, 200, 80);
    platform::Rect* lower = block(view, 280, 120);
    EXPECT_EQ(mod::layOutTwoBlocks(view, upper->parentGroup(), lower->parentGroup(), app.layout, app.device, 1, false),
              nullptr);
    EXPECT_EQ(view->numChildren(), 2);
    EXPECT_DOUBLE_EQ(lower->contentBounds().top(), 290);
    view->removeSelf();
}

// On a screen with bars at the sides the blocks and the divider stay centred on the
// content, and the spacers are as wide as the content.
TEST(TwoBlock, WideScreenCentresOnTheContent)
{
    WideScreen w;
    auto* view = new Group(w.rt.stage->root());
    platform::Rect* upper = block(view, 200, 80);
    platform::Rect* lower = block(view, 280, 120);
    platform::Image* divider
        = mod::layOutTwoBlocks(view, upper->parentGroup(), lower->parentGroup(), w.app.layout, w.app.device);
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->contentBounds().center().x(), 160);
    EXPECT_EQ(upper->parentGroup()->width(), 320);
    EXPECT_EQ(upper->parentGroup()->contentBounds().center().x(), 160);
    EXPECT_EQ(lower->parentGroup()->contentBounds().center().x(), 160);
    view->removeSelf();
}
