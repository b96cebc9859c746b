/*
 * Checks the rank bar and the small button of the Gui. A rank is turned into a level, and the
 * level into the horizontal mask offsets of two images laid over a background; the first test
 * walks the edges of that table, the second fixes the images and their order, on which the first
 * depends through its child indices. The button tests cover placement, touches and the swapping of
 * label and icon after the button is built.
 */
#include "screens/test_gui_harness.h"

#include <gtest/gtest.h>

using platform::Image;
using platform::Value;

namespace {

// Null when the child is of another type, so callers assert the result before using it.
Image* imageAt(platform::Group* g, int i)
{
    return dynamic_cast<Image*>(g->child(i));
}

} // namespace

TEST(GuiRank, MaskOffsetsFollowTheLevelTable)
{
    GuiHarness h;
    // Expected mask offsets: 0 shows the whole bar, and the further below zero, the shorter the
    // fill. The rows sit on both sides of a range's edge, such as 20 and 21 for ppc, where one
    // rank more moves the mask from 0 to -10.
    struct Case {
        Value rank;
        const char* kind;
        double fill, glow;
    } cases[] = {
        {25, "seo", 0, 50},          // level 21: full bar, glow pushed past its end
        {26, "seo", -10, -10},       // level 20
        {Value("25"), "seo", 0, 50}, // a numeric text is a rank
        {26, "links", -10, -10},     // links and social share the first column
        {30001, "social", -249, -249},
        {20, "ppc", 0, 50},
        {21, "ppc", -10, -10},
        {10000, "ppc", -242, -242},
        {10001, "ppc", -249, -249},
        {100000, "ppc", -249, -249}, // level 1: a fill of 2 points
        {100001, "ppc", -252, -252},
        {100001, "seo", -252, -252},
        {Value("-"), "seo", -252, -252},
        {Value("n/a"), "seo", -252, -252},
        {Value(""), "seo", -252, -252},
        {Value(), "seo", -252, -252},
        {0, "seo", -252, -252},
        {-5, "seo", 0, 0},   // in no range: the whole bar
        {25.5, "seo", 0, 0}, // between two ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.rank.text(), QString::fromLatin1(c.kind)).toStdString());
        const QPointer<platform::Group> bar = h.gui.addRank(c.rank, QString::fromLatin1(c.kind));
        ASSERT_EQ(bar->numChildren(), 3);
        Image* fill = imageAt(bar, 1);
        Image* glow = imageAt(bar, 2);
        ASSERT_TRUE(fill && glow);
        EXPECT_TRUE(fill->hasMask());
        EXPECT_TRUE(glow->hasMask());
        EXPECT_EQ(fill->maskX(), c.fill);
        EXPECT_EQ(glow->maskX(), c.glow);
        EXPECT_EQ(fill->maskY(), 0);
        // An offset of -252 stands for an empty bar, where the glow is hidden as well. This covers
        // ranks past the table, 0, and texts that are no number; a rank in no range keeps its
        // glow.
        EXPECT_EQ(glow->isVisible(), c.fill != -252);
        delete bar.data();
    }
}

TEST(GuiRank, BarIsThreeImagesOfTheKindCentredOnTheContent)
{
    GuiHarness h;
    const std::unique_ptr<platform::Group> bar(h.gui.addRank(300, QStringLiteral("ppc")));
    // The group carries the position and its images sit at x = 0 inside it, so 320 points of width
    // cover the content from 0 to 320.
    EXPECT_EQ(bar->x(), 160);
    EXPECT_EQ(bar->y(), 0);
    const char* paths[] = {"data/img/rank/bar_bg.png", "data/img/rank/bar_ppc.png", "data/img/rank/bar_ppc_glow.png"};
    for (int i = 0; i < 3; ++i) {
        Image* img = imageAt(bar.get(), i);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->path(), QString::fromLatin1(paths[i]));
        EXPECT_TRUE(img->isLoaded()) << paths[i];
        EXPECT_EQ(img->width(), 320);
        EXPECT_EQ(img->height(), 55);
        EXPECT_EQ(img->x(), 0); // centred on the group's origin
    }
    // The default kind is seo.
    const std::unique_ptr<platform::Group> seo(h.gui.addRank(300));
    EXPECT_EQ(imageAt(seo.get(), 1)->path(), QStringLiteral("data/img/rank/bar_seo.png"));
}

TEST(GuiButton, HitRectangleCentredTextAndIcon)
{
    GuiHarness h;
    QList<platform::TouchPhase> phases;
    mod::SmallButton b = h.gui.addSmallButton(QStringLiteral("US"), QStringLiteral("data/flags/US.png"),
                                              [&](const platform::TouchEvent& e) {
                                                  // Records each phase and returns true to claim the
                                                  // touch, so the order of events can be compared
                                                  // below.
                                                  phases << e.phase;
                                                  return true;
                                              });
    b.insertInto(h.screen);
    b.setX(200);
    b.setY(100);
    EXPECT_EQ(b.x(), 200);
    EXPECT_EQ(b.y(), 100);
    EXPECT_FALSE(b.active);

    const QRectF hit = b.brect->contentBounds();
    // Sized apart from the label, 68 by 22 around the button's position: 200 - 34 = 166 and 100 -
    // 11 = 89.
    EXPECT_EQ(hit, QRectF(166, 89, 68, 22));
    const QRectF icon = b.bicon->contentBounds();
    const QRectF text = b.btext->contentBounds();
    EXPECT_EQ(icon.size(), QSizeF(24, 16));
    EXPECT_NEAR(text.left() - icon.right(), 8, 1e-6);
    EXPECT_NEAR(icon.center().y(), 100, 1e-6);
    EXPECT_NEAR(text.center().y(), 100, 1e-6);
    EXPECT_NEAR((icon.left() + text.right()) / 2, 200, 1e-6); // icon and text centred together

    h.shell.tap(230, 95); // inside the rectangle, beyond the label
    EXPECT_EQ(phases,
              (QList<platform::TouchPhase>{platform::TouchPhase::Began, platform::TouchPhase::Moved,
                                           platform::TouchPhase::Moved, platform::TouchPhase::Ended}));

    // A new flag takes the old one's size and place.
    b.setIcon(QStringLiteral("data/flags/DE.png"));
    EXPECT_EQ(b.bicon->path(), QStringLiteral("data/flags/DE.png"));
    EXPECT_EQ(b.bicon->contentBounds(), icon);
    // Still two children, icon and text: the old flag was taken out and not just covered.
    EXPECT_EQ(b.bITgroup->numChildren(), 2);
    b.setText(QStringLiteral("DE"));
    EXPECT_EQ(b.btext->text(), QStringLiteral("DE"));
    EXPECT_EQ(b.brect->contentBounds(), hit); // whatever the label
}

TEST(GuiButton, TextOnlyIsCentredTwoPointsRight)
{
    GuiHarness h;
    mod::SmallButton b = h.gui.addSmallButton(QStringLiteral("Compare"), QString(), {});
    b.insertInto(h.screen);
    EXPECT_FALSE(b.bITgroup);
    EXPECT_FALSE(b.bicon);
    // The button was never moved from (0, 0), so the centre shows the bare offset of 2 points.
    // Without an icon there is no inner group either, and code using bITgroup or bicon has to
    // allow for null.
    EXPECT_EQ(b.btext->contentBounds().center(), QPointF(2, 0));
    EXPECT_EQ(b.btext->fillColor(), QColor(197, 238, 255));
    EXPECT_EQ(b.btext->size(), 12);
    // An empty label stays empty; no dash or other filler takes its place.
    b.setText(QString());
    EXPECT_EQ(b.btext->text(), QString());
}
