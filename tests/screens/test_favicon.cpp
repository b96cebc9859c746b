// The site icons on the stepped clock, from the analysis start to the first page: what each
// kind of answer of the icon service shows, where the icons sit in both modes, what a
// rejected input, a new analysis, the app's exit and (on Android) its return leave behind.
#include "mod/shell/slidemenu.h"
#include "screens/test_favicon_harness.h"

#include <QUrlQuery>

using namespace favicon_test;
using mod::Favicons;

// Each row runs on a harness of its own, so the download list holds that row's request alone and
// index 0 is always the right one. Whether the answer comes before or after the first page, every
// row ends in the same checks.
TEST(Favicon, EachAnswerOfTheServiceGivesTheSiteIconOrThePlaceholder)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> answer; // none: the download fails
        bool beforeFirstPage;             // answered while the loading screen shows
        bool placeholder;
    };
    // The sizes fix the lower limit from both sides: 12 x 12 is a valid picture yet gives the
    // placeholder, while 16 x 16 is accepted. The HTML row is a download that succeeds with
    // unusable content, unlike the row without network, where nothing arrives.
    const Case cases[] = {
        {"16 x 16", pngOfSide(16), true, false},
        {"64 x 64", pngOfSide(64), true, false},
        {"12 x 12", pngOfSide(12), true, true},
        {"a page, not a picture", QByteArray("<html><body>nothing</body></html>"), true, true},
        {"no network", std::nullopt, true, true},
        {"32 x 32, after the first page", pngOfSide(32), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeHarness h;
        start(h, QStringLiteral("www.Example.com/path"));
        ASSERT_EQ(h.shell.http.downloads().size(), 1u);
        const auto& d = h.shell.http.downloads()[0];
        EXPECT_EQ(d.url.path(), QStringLiteral("/s2/favicons"));
        EXPECT_EQ(QUrlQuery(d.url).queryItemValue(QStringLiteral("domain")), QStringLiteral("example.com"));
        // QFileInfo compares the location of the files, so two spellings of one path count as
        // equal.
        EXPECT_EQ(QFileInfo(d.path), QFileInfo(tmpFile(h, QStringLiteral("favicon.png"))));
        EXPECT_EQ(d.maxBytes, 1024 * 1024) << "a larger file is no icon and is not fetched whole";

        if (c.beforeFirstPage) {
            answerIcon(h, 1, c.answer);
            // Before the first page there may be no image at all; if there is one, it must be
            // hidden.
            if (icon(h, 1)) {
                EXPECT_FALSE(icon(h, 1)->isVisible()) << "hidden on the loading screen";
            }
        }
        // A fatal failure inside a helper only leaves that helper. The wrapper ends this test as
        // well, before the icon is used.
        ASSERT_NO_FATAL_FAILURE(toFirstPage(h));
        if (!c.beforeFirstPage) {
            ASSERT_TRUE(shownFaint(icon(h, 1))) << "the placeholder waits for the late icon";
            EXPECT_EQ(icon(h, 1)->path(), QStringLiteral("data/img/favicon_na.png"));
            answerIcon(h, 1, c.answer);
        }
        // The icon is looked up again here because a late answer may have changed what the slot
        // shows since the placeholder was checked.
        platform::Image* img = icon(h, 1);
        ASSERT_NE(img, nullptr);
        EXPECT_TRUE(shownFaint(img));
        EXPECT_TRUE(buttonShown(h, 1));
        EXPECT_FALSE(buttonShown(h, 2));
        // Comparing two booleans tests both directions: a good icon must not show the placeholder,
        // and a bad answer must show nothing else.
        EXPECT_EQ(img->path() == QLatin1String("data/img/favicon_na.png"), c.placeholder) << img->path().toStdString();
        // Any icon shows 33.6 points square, masked over its whole extent.
        EXPECT_NEAR(img->contentBounds().width(), 33.6, 1e-6);
        EXPECT_NEAR(img->contentBounds().height(), 33.6, 1e-6);
        ASSERT_TRUE(img->hasMask());
        EXPECT_NEAR(img->maskRect().width(), img->width(), 1e-6);
    }
}

TEST(Favicon, TheIconGroupSitsFourteenPointsLeftForTwoDomains)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison);
        HomeHarness h;
        if (comparison)
            start(h, QStringLiteral("example.com"), QStringLiteral("quillon.example"));
        else
            start(h, QStringLiteral("example.com"));
        ASSERT_EQ(h.shell.http.downloads().size(), comparison ? 2u : 1u);
        answerIcon(h, 1, pngOfSide(16));
        if (comparison)
            answerIcon(h, 2, pngOfSide(32));
        toFirstPage(h);

        const mod::Shell::View& v = h.ui().view();
        // With one domain the group stays at faviconsX; with two it sits at faviconsX - 14. The
        // vertical position is the same in both modes.
        EXPECT_DOUBLE_EQ(v.favicons->x(), v.faviconsX - (comparison ? 14 : 0));
        EXPECT_DOUBLE_EQ(v.favicons->y(), v.faviconsY);
        EXPECT_TRUE(buttonShown(h, 1));
        EXPECT_EQ(buttonShown(h, 2), comparison);
        // Slots count from 1 but the view's array from 0, so slot 2 reads favicon[1].
        for (int slot = 1; slot <= (comparison ? 2 : 1); ++slot) {
            // Each icon lies centred over its own button.
            const QRectF button = v.favicon[slot - 1].frame->contentBounds();
            const QRectF shown = icon(h, slot)->contentBounds();
            EXPECT_NEAR(shown.center().x(), button.center().x(), 1e-6) << slot;
            EXPECT_NEAR(shown.center().y(), button.center().y(), 1e-6) << slot;
            EXPECT_TRUE(shownFaint(icon(h, slot))) << slot;
            EXPECT_EQ(QFileInfo(icon(h, slot)->path()).fileName(), Favicons::downloadName(slot));
        }
        if (!comparison) {
            EXPECT_EQ(icon(h, 2), nullptr);
        }
    }
}

TEST(Favicon, RejectedInputAndNewAnalysisLeaveNoIconOfTheOldOne)
{
    HomeHarness h;
    start(h, QStringLiteral("example.com"));
    answerIcon(h, 1, pngOfSide(16));
    toFirstPage(h);
    // The file must exist at this point, or the later check that the reset deleted it would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(tmpFile(h, QStringLiteral("favicon.png"))));

    // A rejected input: icons and buttons go, and nothing is fetched.
    h.ui().btnHome();
    mod::flow::startAnalysis(h.app, QStringLiteral("abc"));
    EXPECT_EQ(icon(h, 1), nullptr);
    EXPECT_FALSE(buttonShown(h, 1));
    // The harness is kept for the whole test, so the count only grows: still 1 after the rejected
    // input, then 3 after the two further analyses.
    EXPECT_EQ(h.shell.http.downloads().size(), 1u);

    // A new analysis starts from nothing: the reset deletes the old file, and an answer for
    // an earlier start that comes late is dropped.
    h.step(4000);
    start(h, QStringLiteral("quillon.example"));
    EXPECT_FALSE(QFile::exists(tmpFile(h, QStringLiteral("favicon.png"))));
    // The request for quillon.example stays unanswered here, so it is still open when the next
    // analysis starts.
    ASSERT_NO_FATAL_FAILURE(toFirstPage(h));
    h.ui().btnHome();
    start(h, QStringLiteral("second.example"));
    ASSERT_EQ(h.shell.http.downloads().size(), 3u);
    {
        // The late file is a valid 64 x 64 picture, a size accepted elsewhere, so only its
        // belonging to an earlier start can be the reason to drop it. The inner scope closes the
        // file, so its bytes are written before the download is reported as finished.
        QFile f(h.shell.http.downloads()[1].path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngOfSide(64));
    }
    // Index 1 is the request for quillon.example, while the current analysis, second.example, owns
    // index 2.
    h.shell.http.finishDownload(1, true);
    EXPECT_EQ(icon(h, 1), nullptr);
    ASSERT_NO_FATAL_FAILURE(toFirstPage(h));
    ASSERT_NE(icon(h, 1), nullptr);
    // Request 2 was never answered, so the placeholder is right, and the late picture must not
    // turn up on the first page either.
    EXPECT_EQ(icon(h, 1)->path(), QStringLiteral("data/img/favicon_na.png"));
}

TEST(Favicon, ExitDeletesTheTwelveFilesAndNothingElse)
{
    HomeHarness h;
    const QStringList names = Favicons::leftoverNames();
    ASSERT_EQ(names.size(), 12);
    for (const char* n : {"favicon.ico", "favicon2.gif", "favicon-cache2.png", "favicon.jpeg"})
        EXPECT_TRUE(names.contains(QLatin1String(n))) << n;
    // Half of them exist, so a missing one must be no error; a file of another name stays.
    for (int i = 0; i < names.size(); i += 2) {
        // Indices 0, 2, 4, 6, 8 and 10 give six empty files; each is closed when its QFile leaves
        // the loop body.
        QFile f(tmpFile(h, names[i]));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The name is close to the listed ones on purpose: deleting by a pattern such as favicon*
    // would take it too.
    QFile other(tmpFile(h, QStringLiteral("favicon3.png")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    h.app.runtime.events.sendApp(platform::SystemEvents::AppEvent::Exit);
    // No clock step follows the exit event, so the files must be gone by the time sendApp returns.
    for (const QString& n : names)
        EXPECT_FALSE(QFile::exists(tmpFile(h, n))) << n.toStdString();
    EXPECT_TRUE(other.exists());
}

TEST(Favicon, AndroidPutsTheMaskedIconsBackAfterResume)
{
    HomeHarness h(QStringLiteral("android-xxhdpi"));
    start(h, QStringLiteral("example.com"), QStringLiteral("quillon.example"));
    answerIcon(h, 1, pngOfSide(16));
    answerIcon(h, 2, pngOfSide(64));
    toFirstPage(h);

    // The saved rendering is the masked icon at the screen's own density.
    const double density = h.app.runtime.stage->contentScale();
    for (int slot = 1; slot <= 2; ++slot) {
        SCOPED_TRACE(slot);
        QImage cached(tmpFile(h, Favicons::cacheName(slot)));
        ASSERT_FALSE(cached.isNull());
        // The side is a whole number of pixels, hence the tolerance of 1. At a density of 3, for
        // example, 33.6 points are 100.8 pixels, and both 100 and 101 pass.
        EXPECT_NEAR(cached.width(), 33.6 * density, 1.0);
        const int side = cached.width();
        EXPECT_EQ(cached.pixelColor(1, 1).alpha(), 0) << "rounded corner";
        EXPECT_GT(cached.pixelColor(side / 2, side / 2).alpha(), 200) << "middle";
        // This samples 15 percent in from the left at half height, such as pixel (15, 50) for a
        // side of 100.
        EXPECT_GT(cached.pixelColor(side * 15 / 100, side / 2).alpha(), 200) << "the mask covers the edge too";
    }

    // The menu is open when the app goes away; it comes back closed, with the icons.
    tapIcon(h, 1);
    ASSERT_TRUE(h.ui().view().favmenu->isOpen());
    h.app.runtime.events.sendApp(platform::SystemEvents::AppEvent::Suspend);
    h.app.runtime.events.sendApp(platform::SystemEvents::AppEvent::Resume);
    EXPECT_FALSE(h.ui().view().favmenu->isOpen());
    EXPECT_EQ(h.ui().view().favmenu->id(), 0);
    for (int slot = 1; slot <= 2; ++slot) {
        SCOPED_TRACE(slot);
        platform::Image* img = icon(h, slot);
        ASSERT_NE(img, nullptr);
        // After the return the image comes from the saved rendering, no longer from the downloaded
        // file.
        EXPECT_EQ(QFileInfo(img->path()), QFileInfo(tmpFile(h, Favicons::cacheName(slot))));
        EXPECT_TRUE(img->isLoaded());
        EXPECT_TRUE(shownFaint(img));
        const QRectF button = h.ui().view().favicon[slot - 1].frame->contentBounds();
        // The restored icon measures 33 points, not the 33.6 of the first display, and the
        // tolerance is too small to confuse the two. Its centre must still match the button's.
        EXPECT_NEAR(img->contentBounds().width(), 33, 1e-6);
        EXPECT_NEAR(img->contentBounds().center().x(), button.center().x(), 1e-6);
        EXPECT_NEAR(img->contentBounds().center().y(), button.center().y(), 1e-6);
    }
}

TEST(Favicon, IphoneKeepsNoRenderingAndResumeLeavesTheIcons)
{
    HomeHarness h;
    start(h, QStringLiteral("example.com"));
    answerIcon(h, 1, pngOfSide(16));
    toFirstPage(h);
    EXPECT_FALSE(QFile::exists(tmpFile(h, Favicons::cacheName(1))));
    platform::Image* before = icon(h, 1);
    h.app.runtime.events.sendApp(platform::SystemEvents::AppEvent::Resume);
    // Comparing pointers asks for the very same image object, so rebuilding an identical icon on
    // resume would fail.
    EXPECT_EQ(icon(h, 1), before);
}
