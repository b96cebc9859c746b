/*
 * Checks the tab bar at the bottom of the screen: which presses run an action, how a tab looks in
 * each state, that touches stop at the bar, and where the parts lie. The TabMenu fixture builds
 * three tabs whose actions write their number into a shared list, so a test reads there what ran.
 * The geometry test builds its own menu for each device profile instead.
 */
#include "mod/shell/tabbar.h"
#include "screens/shell_harness.h"

#include <gtest/gtest.h>

using mod::Menu;

namespace {

// The menu is built from the shell's stage, so the shell must be declared before it and is
// destroyed after it.
struct TabMenu : ::testing::Test {
    ShellRuntime s;
    mod::Menu menu{*s.rt.stage, mod::Device::from(s.rt.stage->device())};
    std::vector<int> ran;

    void SetUp() override
    {
        const char* names[] = {"home", "seo", "links"};
        for (int n = 1; n <= 3; ++n) {
            const QString base = QStringLiteral("data/icons/") + QString::fromLatin1(names[n - 1]);
            // Tabs count from 1 but the names from 0, hence n - 1. The action captures n by value,
            // so pressing tab 3 records 3 and not the loop's last state.
            menu.addButton(n, base + QStringLiteral(".png"), base + QStringLiteral("-down.png"),
                           QString::fromLatin1(names[n - 1]), [this, n] { ran.push_back(n); });
        }
        // As the shell starts: only Home can be pressed.
        menu.select(1);
        menu.deactivateAll();
        // Has to follow deactivateAll(), which would switch Home off again.
        menu.activate(1);
    }

    // "img 0.75", "hover 1" or "img 0.3": which image of the tab shows, at what opacity.
    QString look(int n) const
    {
        const Menu::Tab* t = menu.tab(n);
        // A selected tab shows its hover image over its background, any other tab the plain image
        // without one. Other combinations give "mixed", so a half-finished change of state fails
        // the comparison.
        if (t->imghover->isVisible() && !t->img->isVisible() && t->bg->isVisible())
            return QStringLiteral("hover ") + QString::number(t->imghover->alpha());
        if (t->img->isVisible() && !t->imghover->isVisible() && !t->bg->isVisible())
            return QStringLiteral("img ") + QString::number(t->img->alpha());
        return QStringLiteral("mixed");
    }
    QStringList looks() const { return {look(1), look(2), look(3)}; }
};

} // namespace

TEST_F(TabMenu, OnlyAnActiveUnselectedTabRunsItsAction)
{
    // Opacity tells the states apart: 0.3 is inactive, 0.75 is active but not selected.
    EXPECT_EQ(looks(), (QStringList{"hover 1", "img 0.3", "img 0.3"}));
    menu.pressButton(1); // already selected
    menu.pressButton(2); // inactive
    EXPECT_TRUE(ran.empty());

    menu.activate(2);
    menu.select(2);
    EXPECT_TRUE(ran.empty()) << "select and activate never run an action";
    EXPECT_EQ(looks(), (QStringList{"img 0.75", "hover 1", "img 0.3"}));
    EXPECT_TRUE(menu.tab(2)->selected);

    menu.activateAll();
    // Unlike select(), a press runs the action as well, and it takes the selection away from tab
    // 2.
    menu.pressButton(3);
    EXPECT_EQ(ran, std::vector<int>{3});
    EXPECT_EQ(looks(), (QStringList{"img 0.75", "img 0.75", "hover 1"}));
    EXPECT_FALSE(menu.tab(2)->selected);
    EXPECT_TRUE(menu.tab(3)->selected);

    menu.deactivateAll();
    menu.deselectAll();
    EXPECT_EQ(looks(), (QStringList{"img 0.3", "img 0.3", "img 0.3"}));
}

TEST_F(TabMenu, ATouchOnATabPressesItAndIsConsumed)
{
    int unconsumed = 0;
    // Receives the touches that nothing on the stage has consumed. It returns false so that it
    // does not consume them itself.
    s.rt.stage->touch().addRuntimeListener([&](const platform::TouchEvent&) {
        ++unconsumed;
        return false;
    });
    // Lies 20 points into the row below the strip. Each tab is a third of 320 wide, so x 266 falls
    // in the third tab (from about 213) and x 50 in the first.
    const double y = menu.defaulty() + Menu::StripHeight + 20;
    s.tap(266, y); // Links, inactive
    EXPECT_TRUE(ran.empty());
    menu.activateAll();
    s.tap(266, y);
    s.tap(266, y); // now selected
    EXPECT_EQ(ran, std::vector<int>{3});
    s.tap(50, y);
    EXPECT_EQ(ran, (std::vector<int>{3, 1}));
    // Holds for the inactive and the already selected tab too: they run nothing, yet the touch
    // must not reach what lies behind the bar.
    EXPECT_EQ(unconsumed, 0);
}

TEST_F(TabMenu, LineMovesIntoTheScreenAndBack)
{
    const QRectF line = menu.bottomHighlight()->contentBounds();
    auto* screen = new platform::Group(s.rt.stage->root());
    // The offset matters: a line that changed its parent without converting its position would
    // jump by 12 and 30 points.
    screen->setPosition(12, 30); // a screen mid-slide
    menu.setCurrentScreenLookup([screen] { return screen; });

    menu.unfixBottomLine();
    EXPECT_EQ(menu.bottomHighlight()->parentGroup(), screen);
    // Same place on the stage under the new parent, so the user sees no jump.
    EXPECT_EQ(menu.bottomHighlight()->contentBounds(), line);

    menu.fixBottomLine();
    EXPECT_EQ(menu.bottomHighlight()->parentGroup(), menu.menuGroup());
    EXPECT_EQ(menu.bottomHighlight()->contentBounds(), line);
}

TEST(TabMenuGeometry, BarHangsOnePointBelowTheScreenBottom)
{
    struct Case {
        const char* profile;
        double row;
    } cases[] = {{"iphone4", 50}, {"iphone5", 50}, {"iphonex", 75}, {"android-xxhdpi", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        ShellRuntime s(QString::fromLatin1(c.profile));
        const platform::Stage& stage = *s.rt.stage;
        Menu menu(*s.rt.stage, mod::Device::from(stage.device()));
        // The tabs get empty actions, as this test measures them and does not press them.
        for (int n = 1; n <= 3; ++n)
            menu.addButton(n, QStringLiteral("data/icons/home.png"), QStringLiteral("data/icons/home-down.png"),
                           QString(), {});
        const double bottom = platform::Stage::ContentHeight - stage.screenOriginY();
        const QRectF bar = menu.menuGroup()->contentBounds();
        EXPECT_NEAR(bar.bottom(), bottom + 1, 1e-6);
        // The row plus 9 points on top gives 59, or 84 on the iphonex profile.
        EXPECT_NEAR(bar.height(), c.row + 9, 1e-6);
        EXPECT_NEAR(bar.width(), stage.actualContentWidth(), 1e-6);
        EXPECT_NEAR(menu.defaulty(), bar.top(), 1e-6);
        EXPECT_NEAR(menu.bottomHighlight()->contentBounds().top(), bar.top(), 1e-6);
        EXPECT_NEAR(menu.bg()->contentBounds().top(), bar.top() + 9, 1e-6);
        // Images centred in their thirds, one point up but on iPhone X class screens.
        const double up = c.row == 75 ? 0 : 1;
        for (int n = 1; n <= 3; ++n) {
            const QRectF img = menu.tab(n)->img->contentBounds();
            // The centres are 53.3, 160 and 266.7 for the three tabs.
            EXPECT_NEAR(img.center().x(), (n - 0.5) * 320 / 3, 1e-6) << n;
            EXPECT_NEAR(img.top(), bar.top() + 9 - up, 1e-6) << n;
            // One point narrower than its third, about 105.7.
            EXPECT_NEAR(menu.tab(n)->rect->contentBounds().width(), 320.0 / 3 - 1, 1e-6);
        }
    }
}
