/*
 * Checks a carousel of pages by driving it with simulated time and touches, then reading back its
 * page list, current page, dots and object positions. Each test builds a fresh rig, which owns the
 * harness, a device and the carousel, and fills it either through startUp or page by page. Time
 * passes only when a test advances the runtime's clock, so a wait of 10 s costs nothing, and a
 * test can stop just short of a deadline and then step over it. The later tests look at page texts
 * per device profile, at layout and at rendered pictures.
 */
#include "screens/test_gui_harness.h"

#include "mod/kit/carousel.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using mod::Carousel;
using platform::TouchPhase;

namespace {

struct Rig {
    // simulator: whether the app runs in the simulator (which shares the iPhone's texts).
    explicit Rig(const QString& profile = QStringLiteral("iphone5"), bool simulator = true)
        : h(profile)
        , device(h.app.device)
    {
        // The rig changes its own copy of the device, not the harness's. This must come before the
        // carousel is built, because the carousel receives that copy.
        device.simulator = simulator;
        // The pending and logged-in pages show this address, so it has to be set before they are
        // added.
        h.app.settings.usermail = QStringLiteral("anna@example.com");
        sv = std::make_unique<Carousel>(
            Carousel::Env{h.shell.rt, h.gui, h.app.settings, h.app.config, device, h.app.fonts}, 0, 309);
    }
    // The pages of the home screen's start-up, shown with the home screen.
    void startUp(bool registered)
    {
        // The order of these calls is the order of the pages. The logged-in page goes in front of
        // the standard ones and so is the first shown; the register page goes behind them, just
        // ahead of the privacy policy.
        if (registered)
            sv->addLoggedIn();
        sv->standard();
        if (!registered)
            sv->addRegister();
        sv->addPrivacyPolicy();
        sv->display(h.screen);
        sv->resume();
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& p : sv->pages)
            out << p.name;
        return out;
    }
    // An empty string means that there is no current page, so a comparison with a page name fails
    // instead of crashing.
    QString current() const { return sv->currentPage() ? sv->currentPage()->name : QString(); }
    // One letter per dot: "-" hidden, "o" dim, "O" full.
    QString dots() const
    {
        QString out;
        // Hidden is tested first, so a dot that isn't visible gives "-" whatever its alpha is. One
        // letter is added per dot, in order: "-Oo" would be a hidden, a full and a dim dot.
        for (const auto& d : sv->paginator)
            out += !d->isVisible() ? '-' : d->alpha() > 0.9 ? 'O' : 'o';
        return out;
    }
    void advance(double ms) { h.shell.rt.clock.advance(ms); }
    // Sends a single phase, so that a test can let time pass between the finger's touch and its
    // lift.
    void touch(TouchPhase phase, double x, double y) { h.shell.rt.stage->touch().dispatch(phase, x, y); }
    const mod::CarouselPage& page(const QString& name) const
    {
        // The result refers into the carousel's own pages, so read what you need from it before
        // adding or removing pages. An unknown name throws, which fails the test.
        for (const auto& p : sv->pages)
            if (p.name == name)
                return p;
        throw std::runtime_error("no such page");
    }
    // The texts a page shows, row by row, links as [title].
    static QStringList shown(platform::DisplayObject* o)
    {
        QStringList out;
        // Walks the tree depth first in child order, which is the order the expected lists rely
        // on. Objects that are neither text nor group, such as icons, add nothing.
        if (auto* t = dynamic_cast<platform::Text*>(o))
            out << t->text();
        if (auto* g = dynamic_cast<platform::Group*>(o))
            for (int k = 0; k < g->numChildren(); ++k)
                out += shown(g->child(k));
        return out;
    }

    // The order of these members matters: the device is copied from the harness and the carousel
    // is built from both. Destruction runs in reverse, so the carousel goes first.
    GuiHarness h;
    mod::Device device;
    std::unique_ptr<Carousel> sv;
};

} // namespace

TEST(Carousel, LoggedInPageShowsOnceForThreeSecondsAndCannotBeSwiped)
{
    Rig c;
    c.startUp(true);
    EXPECT_EQ(c.names(), (QStringList{"loggedin", "start", "winnerloser", "facebook", "twitter", "privacypolicy"}));
    EXPECT_EQ(c.current(), "loggedin");
    // The logged-in page has a hidden dot, and as it is the current page, no other dot is full.
    EXPECT_EQ(c.dots(), "-ooooo");
    EXPECT_FALSE(c.sv->swipeactive);
    // On an ordinary page a drag of 60 points to the left moves on to the next page; here it must
    // do nothing.
    c.h.shell.drag(160, 349, -60, 0);
    EXPECT_EQ(c.current(), "loggedin");

    // 2990 + 20 ms steps across the 3000 ms limit, so the page may leave neither early nor late.
    c.advance(2990);
    EXPECT_EQ(c.current(), "loggedin");
    c.advance(20);
    EXPECT_EQ(c.current(), "start");
    EXPECT_EQ(c.dots(), "-Ooooo");
    EXPECT_TRUE(c.sv->swipeactive);

    // The slide ends 1800 ms later; the next move comes 10 s after that and drops the page
    // it has moved past.
    c.advance(1800 + 9990);
    EXPECT_EQ(c.current(), "start");
    EXPECT_TRUE(c.names().contains("loggedin"));
    c.advance(20);
    EXPECT_EQ(c.current(), "winnerloser");
    EXPECT_EQ(c.names(), (QStringList{"start", "winnerloser", "facebook", "twitter", "privacypolicy"}));
    EXPECT_EQ(c.dots(), "oOooo");
    c.advance(600);
    const QRectF first = c.sv->paginator.front()->contentBounds();
    const QRectF last = c.sv->paginator.back()->contentBounds();
    // The row of dots is centred on the 320-point width. Five dots are left once the logged-in
    // page is gone, which makes four gaps of 14 points, 56 in all.
    EXPECT_NEAR((first.left() + last.right()) / 2, 160, 0.01);
    EXPECT_NEAR(last.left() - first.left(), 4 * 14, 0.01);
}

TEST(Carousel, SlidesWrapAroundBothWays)
{
    Rig c;
    c.sv->standard();
    c.sv->display(c.h.screen);
    EXPECT_EQ(c.dots(), "Oooo");

    // Going back from the first page wraps to the last. The current page changes at once, while
    // the slide is still at its start, hence the alpha of about 0.8 and the moving flag.
    c.sv->previous();
    EXPECT_EQ(c.current(), "twitter");
    EXPECT_TRUE(c.page("twitter").moving);
    EXPECT_NEAR(c.page("twitter").group->alpha(), 0.8, 0.01);
    c.advance(1800);
    EXPECT_FALSE(c.page("twitter").moving);
    EXPECT_EQ(c.page("twitter").group->x(), 0);
    EXPECT_EQ(c.page("twitter").group->alpha(), 1);
    EXPECT_EQ(c.page("start").group->x(), 320); // slid out to the right
    EXPECT_FALSE(c.page("start").group->isVisible());
    EXPECT_EQ(c.dots(), "oooO");

    c.sv->next();
    c.advance(1800);
    EXPECT_EQ(c.current(), "start");
    // The way out depends on the direction: next() pushes the old page out to the left, to -320,
    // where previous() left it at +320.
    EXPECT_EQ(c.page("twitter").group->x(), -320);
    EXPECT_EQ(c.dots(), "Oooo");
}

TEST(Carousel, PreviousOntoAOneTimePageDropsItAndGoesOnePageFurther)
{
    Rig c;
    c.startUp(true);
    c.sv->next(); // leave the logged-in page at once
    c.advance(1800);
    ASSERT_EQ(c.current(), "start");
    // The page before this one is the logged-in page. It is dropped instead of shown, and the step
    // beyond it wraps to the end of the list.
    c.sv->previous();
    EXPECT_EQ(c.current(), "privacypolicy");
    EXPECT_FALSE(c.names().contains("loggedin"));
    EXPECT_EQ(c.sv->paginator.size(), c.sv->pages.size());
    EXPECT_EQ(c.dots(), "ooooO");

    // Mid-slide the one-time page is still moving: a move then does nothing at all.
    Rig d;
    d.startUp(true);
    d.sv->next();
    // 900 ms is half of the slide. Had the second next() counted, the current page would be
    // "winnerloser".
    d.advance(900);
    d.sv->next();
    EXPECT_EQ(d.current(), "start");
    EXPECT_TRUE(d.names().contains("loggedin"));
}

TEST(Carousel, FingerOnTheStripHoldsTheAutoAdvance)
{
    Rig c;
    c.startUp(false);
    c.advance(5000);
    c.touch(TouchPhase::Began, 30, 330); // on no link
    // 5000 + 7000 ms is past the 10 s at which the page would otherwise change. The lift then
    // starts a full 10 s anew, not just the 5 s that were left.
    c.advance(7000);
    EXPECT_EQ(c.current(), "start");
    EXPECT_TRUE(c.sv->clicked);
    c.touch(TouchPhase::Ended, 30, 330);
    c.advance(9990);
    EXPECT_EQ(c.current(), "start");
    c.advance(20);
    EXPECT_EQ(c.current(), "winnerloser");

    // A finger on a link: the link takes the touch, and the carousel still sees it lift.
    c.advance(1800);
    c.sv->jumpTo(QStringLiteral("start"));
    const QRectF link = c.h.gui.linkobj().front().obj->contentBounds();
    ASSERT_EQ(c.h.gui.linkobj().front().obj->text(), "Torvane");
    c.touch(TouchPhase::Began, link.center().x(), link.center().y());
    c.advance(15000);
    EXPECT_EQ(c.current(), "start");
    c.touch(TouchPhase::Ended, link.center().x(), link.center().y());
    EXPECT_EQ(c.h.calls, QStringList{"leftForOutside"}); // the link fired
    // The link took the touch, so the carousel gets 40 ms to notice the lift before the flag is
    // checked.
    c.advance(40);
    EXPECT_FALSE(c.sv->clicked);
    c.advance(10000);
    EXPECT_EQ(c.current(), "winnerloser");
}

TEST(Carousel, PausedCarouselStaysPausedWhenASlideEnds)
{
    Rig c;
    c.startUp(false);
    c.sv->next();
    c.sv->pause(); // an overlay opens mid-slide
    // Long enough for the slide to end and for several automatic moves to follow. The end of a
    // slide must not restart the timer of a paused carousel; only resume() does, with a full 10 s.
    c.advance(30000);
    EXPECT_EQ(c.current(), "winnerloser");
    c.sv->resume();
    c.advance(10010);
    EXPECT_EQ(c.current(), "facebook");
}

TEST(Carousel, SwipesFollowTheFinger)
{
    Rig c;
    c.startUp(false);
    // The steps build on one another, each starting from the page the last one left. The third
    // drags right from the first page and so wraps to the last.
    struct Step {
        double dx, dy;
        const char* expected;
    } steps[] = {
        {-60, 0, "winnerloser"},    {60, 0, "start"},
        {60, 0, "privacypolicy"},   {-3, 0, "privacypolicy"}, // within the slop
        {-20, 30, "privacypolicy"},                           // more vertical than sideways
    };
    for (const Step& s : steps) {
        c.h.shell.drag(40, 330, s.dx, s.dy);
        EXPECT_EQ(c.current(), s.expected) << s.dx << ' ' << s.dy;
        // Lets the slide finish, so that the next drag doesn't meet pages that are still moving.
        c.advance(1800);
    }
    // Every lift restarts the 10 seconds (the last one 1800 ms ago).
    c.advance(10000 - 1800 - 100);
    // 9900 ms have passed since the last lift; the next 200 ms cross the 10 s and wrap from the
    // last page to the first.
    EXPECT_EQ(c.current(), "privacypolicy");
    c.advance(200);
    EXPECT_EQ(c.current(), "start");
}

TEST(Carousel, RemovingTheCurrentPageShowsTheOneAfterIt)
{
    Rig c;
    c.startUp(false);
    c.sv->jumpTo(QStringLiteral("register"));
    EXPECT_EQ(c.dots(), "ooooOo");
    c.sv->removePage(QStringLiteral("register"));
    EXPECT_EQ(c.current(), "privacypolicy");
    const auto& pp = c.page("privacypolicy");
    // No time has passed since the removal, so the following page must stand in place at full
    // opacity at once, without a slide.
    EXPECT_TRUE(pp.group->isVisible());
    EXPECT_EQ(pp.group->x(), 0);
    EXPECT_EQ(pp.group->alpha(), 1);
    EXPECT_EQ(c.dots(), "ooooO");

    // The last page passes the turn to the first; a name nobody has changes nothing.
    c.sv->removePage(QStringLiteral("privacypolicy"));
    EXPECT_EQ(c.current(), "start");
    EXPECT_TRUE(c.page("start").group->isVisible());
    c.sv->removePage(QStringLiteral("nobody"));
    c.sv->jumpTo(QStringLiteral("nobody"));
    EXPECT_EQ(c.current(), "start");
    EXPECT_EQ(c.dots(), "Oooo");

    // After a local sign-out the pages come back at the end, with their dots.
    c.sv->addRegister();
    c.sv->addPrivacyPolicy();
    EXPECT_EQ(c.names(), (QStringList{"start", "winnerloser", "facebook", "twitter", "register", "privacypolicy"}));
    // The two literals join into "Oooooo": six dots, the first one full.
    EXPECT_EQ(c.dots(),
              "Ooooo"
              "o");
    EXPECT_FALSE(c.page("register").group->isVisible());
    EXPECT_NEAR((c.sv->paginator.front()->contentBounds().left() + c.sv->paginator.back()->contentBounds().right()) / 2,
                160, 0.01);
}

TEST(Carousel, JumpToAOneTimePageDimsEveryDot)
{
    Rig c;
    c.startUp(false);
    c.sv->addLoggedIn();
    c.sv->jumpTo(QStringLiteral("loggedin"));
    EXPECT_EQ(c.current(), "loggedin");
    // The page was added last, so its hidden dot stands at the end. When its three seconds are
    // over, the carousel wraps to the first page.
    EXPECT_EQ(c.dots(), "oooooo-");
    c.advance(3010); // a one-time page stays three seconds
    EXPECT_EQ(c.current(), "start");
}

TEST(Carousel, PageTextsPerPlatform)
{
    struct Case {
        const char* profile;
        const char* page;
        QStringList shown;
    } cases[] = {
        {"android-hdpi-sim", "facebook", {"Share", " this app and follow", "Torvane on ", "Facebook"}},
        {"iphone5",
         "start",
         {"Discover search potentials,", "competitive analysis and Enterprise features", "in Torvane Suite. ",
          "Torvane"}},
        {"iphone5", "facebook", {"Share", " this app and follow", "Torvane on ", "Facebook"}},
        {"android-hdpi", "facebook", {"Become a fan", " on Facebook"}},
        {"iphone5", "update", {"New update available.", "Get it now through the ", "Appstore."}},
        {"android-hdpi", "update", {"New update available.", "Get it now through ", "Google Play."}},
        {"iphone5",
         "pending",
         {"anna@example.com", " Awaiting e-mail confirmation. Please ", "check your inbox and ", "login"}},
        {"iphone5", "loggedin", {"Logged in as", "anna@example.com"}},
        {"iphone5", "register", {"Sign up", " or ", "Login", " to", "get full access to our data."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.profile) + " " + k.page);
        const QString profile = QString::fromLatin1(k.profile);
        // Keeps at most the first two parts of the name: "android-hdpi-sim" gives the profile
        // "android-hdpi" with the simulator on, while "iphone5" stays whole with the simulator
        // off.
        Rig c(profile.section('-', 0, 1), profile.endsWith("-sim"));
        c.sv->standard();
        c.sv->addUpdate();
        c.sv->addPending();
        c.sv->addLoggedIn();
        c.sv->addRegister();
        // The carousel is never displayed here, so a page's texts must exist as soon as it is
        // added. Pages are looked up by name, so the order of adding plays no part.
        EXPECT_EQ(Rig::shown(c.page(QString::fromLatin1(k.page)).group), k.shown);
    }
    Rig c;
    c.sv->standard();
    const auto& tw = c.page("twitter").links;
    ASSERT_EQ(tw.size(), 2u);
    EXPECT_EQ(tw[0].url, c.h.app.config.twitter);
    EXPECT_EQ(tw[1].url, c.h.app.config.blog);
}

TEST(Carousel, TextBlockCentredWithIconsBeside)
{
    Rig c;
    c.sv->standard();
    c.sv->display(c.h.screen);
    c.sv->jumpTo(QStringLiteral("winnerloser"));
    platform::Group* g = c.page("winnerloser").group;
    // The children are the text block, the left icon and the right icon, in that order; the
    // indices below depend on it.
    ASSERT_EQ(g->numChildren(), 3);
    const QRectF text = g->child(0)->contentBounds();
    const QRectF left = g->child(1)->contentBounds();
    const QRectF right = g->child(2)->contentBounds();
    EXPECT_NEAR(text.center().x(), 160, 0.01);
    EXPECT_NEAR(text.center().y(), 349, 0.01);
    EXPECT_NEAR(left.right(), text.left() - 12, 0.01);
    EXPECT_NEAR(right.left(), text.right() + 12, 0.01);
    EXPECT_NEAR(left.center().y(), 349, 0.01);
    EXPECT_EQ(left.size(), QSizeF(30, 31));

    // A shift moves the text block (and its icon) to the right.
    c.sv->jumpTo(QStringLiteral("twitter"));
    const QRectF tw = c.page("twitter").group->child(0)->contentBounds();
    // 180 is the strip's centre of 160 plus a shift of 20 points.
    EXPECT_NEAR(tw.center().x(), 180, 0.01);
}

TEST(Carousel, RendersLikeTheHomeScreenStrip)
{
    // QUILLON_RENDER_DIR keeps the pictures for a look.
    QTemporaryDir tmp;
    const QString dir
        = qEnvironmentVariableIsSet("QUILLON_RENDER_DIR") ? qEnvironmentVariable("QUILLON_RENDER_DIR") : tmp.path();
    Rig c;
    c.startUp(false);
    QSize still;
    for (const char* name : {"start", "twitter", "register"}) {
        c.sv->jumpTo(QString::fromLatin1(name));
        const QString file = QDir(dir).filePath(QStringLiteral("carousel_%1.png").arg(QLatin1String(name)));
        ASSERT_TRUE(platform::renderToPng(c.h.shell.rt.stage->root(), file, 2));
        // Each round overwrites this, so the sliding picture is compared with the last page
        // rendered.
        still = QImage(file).size();
        EXPECT_FALSE(still.isEmpty());
    }
    // Mid-slide, both pages fade out towards the strip's sides; the pages parked beside the
    // strip take no room on the screen.
    c.sv->jumpTo(QStringLiteral("start"));
    c.sv->next();
    // 200 of the slide's 1800 ms, so both pages are still on their way.
    c.advance(200);
    const QString file = QDir(dir).filePath(QStringLiteral("carousel_sliding.png"));
    ASSERT_TRUE(platform::renderToPng(c.h.shell.rt.stage->root(), file, 2));
    // A parked page that still counted would stretch the picture sideways, so an equal size shows
    // that it takes no room.
    EXPECT_EQ(QImage(file).size(), still);
}
