/*
 * Checks the slide-in menu first on a bare stage and then inside the whole app. The fixture makes
 * menus whose entries and return-home callback write to one log, so a test can compare what ran
 * and in which order. Tests open a menu with show or toggle, measure its rows and backdrop, send
 * touches and move the clock by hand to pass the fades. The last test opens the app's own two
 * menus and saves a picture of each.
 */
#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/shell/shell.h"
#include "views/registry.h"
#include "screens/shell_harness.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mod::AndroidMenu;

namespace {

// A menu keeps pointers to the stage and tweens of this runtime. The tests hold their menus in
// local variables, which are destroyed before the fixture's members.
struct SlideInMenu : ::testing::Test {
    ShellRuntime s{QStringLiteral("android-xxhdpi")};
    QStringList log;
    // The upper edge of a "top" menu: its first row starts here.
    const double contentY = 80;

    // The menu gets the home callback whatever returnSecure says, so a log without "home" shows
    // that the menu chose not to call it.
    std::unique_ptr<AndroidMenu> make(const QString& pos, bool returnSecure)
    {
        AndroidMenu::Env env{s.rt.stage.get(), s.rt.tweens.get(), contentY, [this] { log << QStringLiteral("home"); }};
        return std::make_unique<AndroidMenu>(env, pos, returnSecure);
    }
    // Logs the name and, if the menu was opened with parameters, the first of them: "bookmarks"
    // opened with "p1" gives "bookmarks p1".
    AndroidMenu::Action record(const QString& name)
    {
        return [this, name](const AndroidMenu::Params& p) {
            log << name + (p.empty() ? QString() : QStringLiteral(" ") + p.front().text());
        };
    }
    // Titles count as rows: with one title added first, the first entry is row 1. An index out of
    // range throws.
    QRectF rowBounds(const AndroidMenu& m, int i) const { return m.buttons().at(i).back->contentBounds(); }
    // The origin is negative where the screen is taller than the content area, so subtracting it
    // moves the edge down: an origin of -40 gives ContentHeight + 40.
    double screenBottom() const { return platform::Stage::ContentHeight - s.rt.stage->screenOriginY(); }
};

} // namespace

TEST_F(SlideInMenu, HiddenLastRowShrinksTheBackdrop)
{
    auto fav = make(QStringLiteral("top"), false);
    fav->addTitle(QStringLiteral("url"), QStringLiteral("example.com"));
    fav->addButton(QStringLiteral("visiturl"), QStringLiteral("Open in browser"), record("visit"));
    fav->addButton(QStringLiteral("addbookmark"), QStringLiteral("Add to bookmarks"), record("add"));

    fav->show();
    EXPECT_NEAR(fav->bg()->contentBounds().top(), contentY, 1e-6);
    // The title takes 20 points, each entry 30, and a 1-point gap precedes each entry: 82 in all.
    // Hiding the last entry takes its 30 and its gap away, which leaves 51.
    EXPECT_NEAR(fav->bg()->height(), 20 + 1 + 30 + 1 + 30, 1e-6);
    EXPECT_NEAR(rowBounds(*fav, 2).bottom(), fav->bg()->contentBounds().bottom(), 1e-6);
    fav->hide();

    fav->hideButton(QStringLiteral("addbookmark"));
    fav->show();
    // A hidden entry keeps its place in the list, so index 2 is still valid.
    EXPECT_FALSE(fav->buttons().at(2).view->isVisible());
    EXPECT_NEAR(fav->bg()->height(), 20 + 1 + 30, 1e-6);
    EXPECT_NEAR(rowBounds(*fav, 1).bottom(), fav->bg()->contentBounds().bottom(), 1e-6);
}

TEST_F(SlideInMenu, BottomMenuSitsOnTheScreenBottom)
{
    auto m = make(QStringLiteral("bottom"), true);
    m->addButton(QStringLiteral("a"), QStringLiteral("A"), record("a"));
    m->addButton(QStringLiteral("b"), QStringLiteral("B"), record("b"));
    m->addButton(QStringLiteral("c"), QStringLiteral("C"), record("c"));
    // Removing takes the entry out of the list while hiding leaves it there, so two of three
    // remain. Only "a" is visible, and it alone sets the height of 30 and rests on the screen's
    // bottom edge.
    m->removeButton(QStringLiteral("b"));
    m->hideButton(QStringLiteral("c"));
    m->show();
    ASSERT_EQ(m->buttons().size(), 2u);
    EXPECT_NEAR(rowBounds(*m, 0).bottom(), screenBottom(), 1e-6);
    EXPECT_NEAR(m->bg()->contentBounds().bottom(), screenBottom(), 1e-6);
    EXPECT_NEAR(m->bg()->height(), 30, 1e-6);
    EXPECT_EQ(m->buttons().at(0).back->fillColor(), m->bgColorDefault);
}

TEST_F(SlideInMenu, ReleaseClosesGoesHomeFirstThenRunsTheEntry)
{
    auto m = make(QStringLiteral("bottom"), true);
    m->addButton(QStringLiteral("bookmarks"), QStringLiteral("Bookmarks"), record("bookmarks"));
    // The fourth value is the index that id() reports while the menu is open.
    m->toggle({AndroidMenu::Params{platform::Value("p1")}, {}, {}, 4, {}});
    const QPointF at = rowBounds(*m, 0).center();

    auto& touch = s.rt.stage->touch();
    // The clock has not moved since the toggle, so the entry must take touches as soon as the menu
    // opens. Press and release are sent separately to catch the hover colour between them.
    touch.dispatch(platform::TouchPhase::Began, at.x(), at.y());
    EXPECT_EQ(m->buttons().at(0).back->fillColor(), m->bgColorHover);
    touch.dispatch(platform::TouchPhase::Ended, at.x(), at.y());
    EXPECT_EQ(log, (QStringList{"home", "bookmarks p1"}));
    EXPECT_FALSE(m->isOpen());
    EXPECT_EQ(m->id(), 4) << "choosing an entry keeps the open-for index";
    EXPECT_EQ(m->buttons().at(0).back->fillColor(), m->bgColorDefault);

    auto fav = make(QStringLiteral("top"), false);
    fav->addButton(QStringLiteral("visiturl"), QStringLiteral("Open"), record("visit"));
    fav->show();
    // A menu without a title starts with its first entry, so 15 points down is the middle of a
    // 30-point row.
    s.tap(160, contentY + 15);
    EXPECT_EQ(log.last(), QStringLiteral("visit")) << "no return home without returnSecure";
    EXPECT_EQ(log.size(), 3);
}

// A row acts on a tap only: a release more than 7 points from the press runs nothing,
// also where the finger stayed too close for the touch to be let go.
TEST_F(SlideInMenu, AFingerMovedMoreThanSevenPointsRunsNothing)
{
    auto m = make(QStringLiteral("bottom"), true);
    m->addButton(QStringLiteral("a"), QStringLiteral("A"), record("a"));
    // The limit holds for each axis by itself and includes 7: a move of (7, 7) is about 9.9 points
    // long and still runs the entry, while (8, 0) does not. In (-10.5, 3) one axis over the limit
    // is enough.
    struct Case {
        double dx, dy;
        bool runs;
    } cases[] = {{0, -11, false}, {11, 0, false}, {-10.5, 3, false}, {0, -10, false}, {8, 0, false}, {7, 7, true}};
    for (const auto& c : cases) {
        log.clear();
        m->show();
        const QPointF at = rowBounds(*m, 0).center();
        s.drag(at.x(), at.y(), c.dx, c.dy);
        EXPECT_EQ(!log.isEmpty(), c.runs) << c.dx << "," << c.dy;
        EXPECT_EQ(m->isOpen(), !c.runs);
        EXPECT_EQ(m->buttons().at(0).back->fillColor(), m->bgColorDefault);
        // Closes the menu where the drag left it open, so that each case starts from the same
        // state.
        m->hide();
    }
}

// The index tells the menu which icon it is open for. The same index again closes it, another
// index keeps it open for the new one, and a closed menu reports 0.
TEST_F(SlideInMenu, ToggleFollowsTheOpenForIndex)
{
    auto fav = make(QStringLiteral("top"), false);
    fav->addTitle(QStringLiteral("url"), QString());
    int opened = 0, closed = 0;
    // The callbacks count into locals of the test, so the menu must not be toggled with them after
    // the test has returned.
    auto args = [&](int index) {
        AndroidMenu::ToggleArgs a;
        a.params = AndroidMenu::Params{platform::Value(index)};
        a.onBegin = [&] { ++opened; };
        a.onCompleteUndo = [&] { ++closed; };
        a.index = index;
        return a;
    };
    fav->toggle(args(1));
    EXPECT_TRUE(fav->isOpen());
    EXPECT_EQ(fav->id(), 1);
    fav->toggle(args(2)); // the second icon while open for the first
    EXPECT_TRUE(fav->isOpen());
    EXPECT_EQ(fav->id(), 2);
    EXPECT_EQ(opened, 2);
    fav->toggle(args(2));
    EXPECT_FALSE(fav->isOpen());
    EXPECT_EQ(fav->id(), 0);
    // One close in total: moving from index 1 to index 2 called onBegin again but did not report a
    // close.
    EXPECT_EQ(closed, 1);

    fav->toggle();
    EXPECT_TRUE(fav->isOpen());
    fav->toggle();
    EXPECT_FALSE(fav->isOpen());
}

TEST_F(SlideInMenu, DimmingFadesAndATouchOnItCloses)
{
    auto m = make(QStringLiteral("bottom"), true);
    m->addButton(QStringLiteral("a"), QStringLiteral("A"), record("a"));
    m->hide(); // never opened: harmless
    // The stage's root owns this rectangle. It logs every touch phase that reaches it, which shows
    // whether the dimming let a touch through.
    auto* below = new platform::Rect(320, 480, s.rt.stage->root());
    below->setAnchor(0, 0);
    below->onTouch = [this](const platform::TouchEvent& e) {
        log << QStringLiteral("below %1").arg(int(e.phase));
        return true;
    };
    m->toggle({{}, {}, {}, 3, {}});
    platform::Rect* dim = m->hideRect();
    ASSERT_TRUE(dim);
    // The dimming has to start at the screen's real top edge and span its whole height, beyond the
    // content area where the screen is taller.
    EXPECT_NEAR(dim->contentBounds().top(), s.rt.stage->screenOriginY(), 1e-6);
    EXPECT_NEAR(dim->height(), s.rt.stage->actualContentHeight(), 1e-6);
    s.rt.clock.advance(250);
    EXPECT_NEAR(dim->alpha(), 0.2, 1e-6);

    // The touch that closes the menu ends on the dimming, not on what lies beneath.
    s.tap(160, 100);
    EXPECT_FALSE(m->isOpen());
    EXPECT_EQ(m->id(), 0);
    EXPECT_TRUE(log.isEmpty());
    // While it fades out, a new touch goes through.
    s.tap(160, 100);
    EXPECT_EQ(log, (QStringList{"below 0", "below 1", "below 1", "below 2"}));
    s.rt.clock.advance(100);
    EXPECT_FALSE(dim->isVisible());

    // With a group given, the dimming goes there, at its origin.
    auto* layer = new platform::Group(s.rt.stage->root());
    layer->setPosition(0, 40);
    AndroidMenu::ToggleArgs a;
    // The dimming made at the first opening is used again, so the old pointer stays valid and only
    // its parent changes.
    a.groupOnTop = layer;
    m->toggle(a);
    EXPECT_EQ(dim->parentGroup(), layer);
    // The group lies at y = 40, so a top edge of 40 means the dimming sits at 0 inside it and is
    // not moved up to the screen's origin.
    EXPECT_NEAR(dim->contentBounds().top(), 40, 1e-6);
    EXPECT_TRUE(dim->isVisible());
}

TEST(SlideInMenuPicture, ShellMenusOverTheHomeScreen)
{
    // QUILLON_RENDER_DIR keeps the pictures for a look.
    QTemporaryDir tmp;
    // Without the variable the pictures go to the temporary directory, which is deleted when the
    // test ends.
    const QString dir
        = qEnvironmentVariableIsSet("QUILLON_RENDER_DIR") ? qEnvironmentVariable("QUILLON_RENDER_DIR") : tmp.path();
    for (const char* profile : {"android-xxhdpi", "iphone4"}) {
        SCOPED_TRACE(profile);
        ShellRuntime s{QString::fromLatin1(profile)};
        mod::App::Options accepted;
        accepted.adjustDefaults = [](mod::Settings& st) { st.confirmedPrivacyPolicy = true; };
        accepted.registerScreens = views::registerScreens;
        mod::App app(s.rt, mod::Config::fromBuild(), accepted);
        app.shell->view().androidMenu->toggle();
        // Longer than the 250 after which the dimming test finds the fade complete, so the picture
        // shows the menu at rest.
        s.rt.clock.advance(300);
        // The last entry covers the tab bar: its colour shows near the screen's bottom left.
        const platform::Stage& stage = *s.rt.stage;
        const QImage shot = stage.grab();
        // The picture is in device pixels, so the 10 points from each edge are scaled: at a scale
        // of 3 the pixel is 30 from the left and 30 from the bottom.
        const QPoint px(int(10 * stage.contentScale()), shot.height() - int(10 * stage.contentScale()));
        EXPECT_EQ(QColor(shot.pixel(px)), app.shell->view().androidMenu->bgColorDefault);
        const QString file = QDir(dir).filePath(QStringLiteral("androidmenu_%1.png").arg(QLatin1String(profile)));
        ASSERT_TRUE(shot.save(file));
        // The first menu is closed before the second opens, so that they are not both open in the
        // second picture.
        app.shell->view().androidMenu->hide(true);
        app.shell->view().favmenu->changeTitle(QStringLiteral("url"), QStringLiteral("example.com"));
        app.shell->view().favmenu->toggle({{}, {}, {}, 1, {}});
        s.rt.clock.advance(300);
        ASSERT_TRUE(s.rt.stage->shot(QDir(dir).filePath(QStringLiteral("favmenu_%1.png").arg(QLatin1String(profile)))));
    }
}
