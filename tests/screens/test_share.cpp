// "Share this page" from the favicon menu: the picture it writes (device pixels, no menu, no
// tab bar), what the share sheet and the automation dump get, the landscape graph upright,
// and a file name no domain can steer.
#include "screens/test_seo3_harness.h"

#include "mod/shell/slidemenu.h"
#include "mod/shell/siteicons.h"
#include "mod/format/persistence.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/share.h"
#include "platform/automation/dump.h"
#include "platform/display/snapshot.h"
#include "platform/services/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const mod::AndroidMenu::Row* row(const mod::App& app, const QString& name)
{
    for (const auto& r : app.shell->view().favmenu->buttons())
        if (r.name == name)
            return &r;
    return nullptr;
}

QStringList visibleRows(const mod::App& app)
{
    QStringList out;
    for (const auto& r : app.shell->view().favmenu->buttons())
        if (r.view && r.view->isVisible())
            out << r.name;
    return out;
}

void tapRow(HistoryHarness& h, const QString& name)
{
    const QPointF c = row(h.app, name)->back->contentBounds().center();
    h.shell.tap(c.x(), c.y());
}

// Content points of the screen as device pixels of a picture of it.
QRect toPixels(const platform::Stage& stage, const QRectF& r)
{
    const double s = stage.contentScale();
    return QRectF((r.x() - stage.screenOriginX()) * s, (r.y() - stage.screenOriginY()) * s, r.width() * s,
                  r.height() * s)
        .toAlignedRect()
        .adjusted(1, 1, -1, -1); // the antialiased edge belongs to both sides
}

// How many pixels of the area differ between two pictures of the same size.
int differing(const QImage& a, const QImage& b, const QRect& area)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    const QRect r = area.intersected(x.rect());
    for (int j = r.top(); j <= r.bottom(); ++j)
        for (int i = r.left(); i <= r.right(); ++i)
            n += x.pixel(i, j) != y.pixel(i, j);
    return n;
}

// The screen with nothing on it but the app's full-screen background.
QImage backgroundOnly(const mod::App& app)
{
    std::vector<platform::DisplayObject*> others;
    platform::Group* root = app.runtime.stage->root();
    for (int i = 0; i < root->numChildren(); ++i)
        if (root->child(i) != app.background.data())
            others.push_back(root->child(i));
    return platform::snapshotScreen(*app.runtime.stage, others);
}

void openSeo1(HistoryHarness& h, bool comparison = false)
{
    h.analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
    h.answer(typicalAnswers(), typicalAnswers());
    h.show(QStringLiteral("seo1"));
    h.shell.rt.clock.advance(2000);
}

} // namespace

TEST(SharePage, ThePictureIsThePageAtDevicePixelsWithoutMenuOrTabBar)
{
    for (const char* profile : {"iphone5", "iphonex", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        HistoryHarness h{QString::fromLatin1(profile)};
        openSeo1(h);
        const platform::Stage& stage = *h.app.runtime.stage;
        mod::AndroidMenu& menu = *h.app.shell->view().favmenu;

        h.app.favicons->btnFavicon(1);
        h.shell.rt.clock.advance(500);
        ASSERT_TRUE(menu.isOpen());
        EXPECT_EQ(visibleRows(h.app), QStringList({"url", "visiturl", "addbookmark", "sharepage", "sharereport"}));
        EXPECT_EQ(row(h.app, QStringLiteral("sharepage"))->text->text(), QStringLiteral("Share this page"));
        const QRect menuPlace = toPixels(stage, menu.bg()->contentBounds());
        const QRect tabBarPlace = toPixels(stage, h.app.menu->menuGroup()->contentBounds());
        const QImage withMenu = stage.grab();

        tapRow(h, QStringLiteral("sharepage"));
        EXPECT_FALSE(menu.isOpen());
        h.shell.rt.clock.advance(platform::Clock::FrameMs); // the picture comes on the next frame
        const auto& shares = h.app.runtime.native->shares();
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0].url, QStringLiteral("http://first.com"));
        EXPECT_EQ(shares[0].image, h.app.storage->temporaryPath(QStringLiteral("share-seo1.png")));
        const QImage picture(shares[0].image);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(stage.device().pixelWidth, stage.device().pixelHeight));

        // Where the tab bar is on the screen, the picture shows the page's background.
        const QImage background = backgroundOnly(h.app);
        EXPECT_GT(differing(withMenu, background, tabBarPlace), 0) << "the bar was on the screen";
        EXPECT_EQ(differing(picture, background, tabBarPlace), 0);
        // Where the menu was open, the picture shows the page as it is once the menu is gone.
        h.shell.rt.clock.advance(500);
        const QImage closed = stage.grab();
        EXPECT_GT(differing(withMenu, closed, menuPlace), 0);
        EXPECT_EQ(differing(picture, closed, menuPlace), 0);
        // The header with the domain line is in the picture as on the screen.
        const QRect headerPlace = toPixels(stage, h.app.shell->view().url->contentBounds());
        EXPECT_EQ(differing(picture, closed, headerPlace), 0);

        // The automation dump records the share sheet: the picture's path and the address.
        const QJsonArray dumped = platform::dumpRuntime(h.app.runtime).value(QStringLiteral("shares")).toArray();
        ASSERT_EQ(dumped.size(), 1);
        EXPECT_EQ(dumped[0][QStringLiteral("image")].toString(), shares[0].image);
        EXPECT_EQ(dumped[0][QStringLiteral("url")].toString(), QStringLiteral("http://first.com"));
    }
}

TEST(SharePage, EveryAnalysisPageOfBothLayoutsIsShared)
{
    for (bool comparison : {false, true}) {
        HistoryHarness h;
        openSeo1(h, comparison);
        for (const QString& page : mod::analysisPageNames()) {
            SCOPED_TRACE((comparison ? "comparison " : "single ") + page.toStdString());
            h.show(page);
            h.shell.rt.clock.advance(500);
            const QString path = mod::share::sharePage(h.app, QStringLiteral("first.com"));
            h.shell.rt.clock.advance(platform::Clock::FrameMs); // written on a worker meanwhile
            EXPECT_EQ(path, h.app.storage->temporaryPath(QStringLiteral("share-") + page + QStringLiteral(".png")));
            EXPECT_EQ(QImage(path).size(), QSize(640, 1136));
        }
        EXPECT_EQ(h.app.runtime.native->shares().size(), mod::analysisPageNames().size());
    }
}

TEST(SharePage, EachIconSharesItsDomainAndABookmarkedDomainLeavesNoGap)
{
    HistoryHarness h;
    openSeo1(h, true);
    h.app.persistence->addBookmark(QStringLiteral("second.com"));
    mod::AndroidMenu& menu = *h.app.shell->view().favmenu;

    h.app.favicons->btnFavicon(2);
    h.shell.rt.clock.advance(500);
    ASSERT_TRUE(menu.isOpen());
    EXPECT_EQ(visibleRows(h.app), QStringList({"url", "visiturl", "sharepage", "sharereport"}));
    // The share entries sit right under "Open in browser", and the backdrop ends with them.
    const QRectF visit = row(h.app, QStringLiteral("visiturl"))->back->contentBounds();
    const QRectF shareRow = row(h.app, QStringLiteral("sharepage"))->back->contentBounds();
    const QRectF reportRow = row(h.app, QStringLiteral("sharereport"))->back->contentBounds();
    EXPECT_NEAR(shareRow.top(), visit.bottom() + mod::AndroidMenu::Gap, 1e-6);
    EXPECT_NEAR(reportRow.top(), shareRow.bottom() + mod::AndroidMenu::Gap, 1e-6);
    EXPECT_NEAR(menu.bg()->contentBounds().bottom(), reportRow.bottom(), 1e-6);
    tapRow(h, QStringLiteral("sharepage"));
    h.shell.rt.clock.advance(platform::Clock::FrameMs);
    ASSERT_EQ(h.app.runtime.native->shares().size(), 1u);
    EXPECT_EQ(h.app.runtime.native->shares()[0].url, QStringLiteral("http://second.com"));

    // The first domain is not bookmarked: its bookmark entry is back in its place.
    h.shell.rt.clock.advance(500);
    h.app.favicons->btnFavicon(1);
    EXPECT_EQ(visibleRows(h.app), QStringList({"url", "visiturl", "addbookmark", "sharepage", "sharereport"}));
    tapRow(h, QStringLiteral("addbookmark"));
    EXPECT_TRUE(h.app.persistence->doesBookmarkExist(QStringLiteral("first.com")));
}

TEST(SharePage, WithoutAShareSheetThereIsNoEntryAndNoPicture)
{
    HistoryHarness h;
    openSeo1(h);
    h.app.runtime.native->setCanShare(false);
    h.app.favicons->btnFavicon(1);
    EXPECT_EQ(visibleRows(h.app), QStringList({"url", "visiturl", "addbookmark"}));
    EXPECT_TRUE(mod::share::sharePage(h.app, QStringLiteral("first.com")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(h.app.storage->temporaryPath(QStringLiteral("share-seo1.png"))));
}

TEST(SharePage, TheSheetOpensOnceThePictureIsWrittenAndNotWhenItCannotBe)
{
    HistoryHarness h;
    openSeo1(h);
    const QString path = mod::share::sharePage(h.app, QStringLiteral("first.com"));
    // Encoding and writing run on a worker: nothing is offered before the frame that takes
    // the written file.
    EXPECT_TRUE(h.app.runtime.native->shares().empty());
    EXPECT_TRUE(h.app.runtime.workers->busy());
    h.shell.rt.clock.advance(platform::Clock::FrameMs);
    ASSERT_EQ(h.app.runtime.native->shares().size(), 1u);
    EXPECT_EQ(QImage(path).size(), QSize(640, 1136));

    // A folder standing where the file would go: the picture is not written, no sheet opens.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/x")));
    EXPECT_EQ(mod::share::sharePage(h.app, QStringLiteral("first.com")), path);
    h.shell.rt.clock.advance(platform::Clock::FrameMs);
    EXPECT_FALSE(h.app.runtime.workers->busy());
    EXPECT_EQ(h.app.runtime.native->shares().size(), 1u);
    QDir(path).removeRecursively();
}

TEST(SharePage, TheFileNameComesFromThePageTableOnly)
{
    struct Case {
        const char* page;
        bool landscape;
        const char* name;
    };
    const Case cases[] = {
        {"seo1", false, "share-seo1.png"},
        {"links3", false, "share-links3.png"},
        {"seo3", true, "share-seo3-landscape.png"},
        {"home", false, ""},
        {"../seo1", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mod::share::pictureName(QString::fromLatin1(c.page), c.landscape), QString::fromLatin1(c.name))
            << c.page;

    // A domain full of path parts only ends up in the address.
    HistoryHarness h;
    openSeo1(h);
    const QString path = mod::share::sharePage(h.app, QStringLiteral("../../x/evil.com"));
    h.shell.rt.clock.advance(platform::Clock::FrameMs);
    EXPECT_EQ(path, h.app.storage->temporaryPath(QStringLiteral("share-seo1.png")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(h.app.runtime.native->shares().at(0).url, QStringLiteral("http://../../x/evil.com"));
    // Nothing is shared from a screen that is not an analysis page.
    h.app.shell->setCurrentPage(mod::Page::Home);
    EXPECT_TRUE(mod::share::sharePage(h.app, QStringLiteral("first.com")).isEmpty());
    EXPECT_EQ(h.app.runtime.native->shares().size(), 1u);
}

TEST(SharePage, TheLandscapeGraphIsSharedUprightFromItsOwnControl)
{
    struct Case {
        const char* side;
        int turns; // the screen's picture turned clockwise by this many quarters reads upright
    };
    for (const Case& c : {Case{"landscapeLeft", 1}, Case{"landscapeRight", 3}}) {
        SCOPED_TRACE(c.side);
        HistoryHarness h;
        h.open();
        h.arrive();
        ASSERT_TRUE(h.graph().exists());
        const platform::Stage& stage = *h.app.runtime.stage;
        h.shell.rt.events.sendOrientation(QLatin1String(c.side));
        h.shell.rt.clock.advance(500);
        platform::Group* control = nullptr;
        for (platform::Group* g : h.all<platform::Group>(QStringLiteral("seo3")))
            if (g->tag == QLatin1String("sharelandscape"))
                control = g;
        ASSERT_TRUE(control);
        EXPECT_TRUE(platform::isShown(control, stage));

        // The picture is the screen turned upright, without the control itself.
        control->setVisible(false);
        const QImage upright = stage.grab().transformed(QTransform().rotate(90 * c.turns));
        control->setVisible(true);
        h.tapOn(control);
        h.shell.rt.clock.advance(platform::Clock::FrameMs);
        ASSERT_EQ(h.app.runtime.native->shares().size(), 1u);
        const QString path = h.app.runtime.native->shares()[0].image;
        EXPECT_EQ(path, h.app.storage->temporaryPath(QStringLiteral("share-seo3-landscape.png")));
        const QImage picture(path);
        EXPECT_EQ(picture.size(), QSize(stage.device().pixelHeight, stage.device().pixelWidth));
        EXPECT_EQ(differing(picture, upright, picture.rect()), 0);

        // Back in portrait the control goes with the landscape graph; the page shares upright.
        h.shell.rt.events.sendOrientation(QStringLiteral("portrait"));
        h.shell.rt.clock.advance(500);
        EXPECT_FALSE(platform::isShown(control, stage));
        const QString portraitPath = mod::share::sharePage(h.app, QStringLiteral("first.com"));
        h.shell.rt.clock.advance(platform::Clock::FrameMs);
        const QImage portrait(portraitPath);
        EXPECT_EQ(portrait.size(), QSize(stage.device().pixelWidth, stage.device().pixelHeight));
    }
}

TEST(SharePage, TheLandscapeControlCoversNothingOfTheLegend)
{
    for (const char* profile : {"iphone4", "iphone5", "android-xxhdpi"})
        for (bool comparison : {false, true}) {
            SCOPED_TRACE(std::string(profile) + (comparison ? " two domains" : " one domain"));
            HistoryHarness h{QString::fromLatin1(profile)};
            h.open(comparison);
            h.arrive();
            h.shell.rt.events.sendOrientation(QStringLiteral("landscapeRight"));
            h.shell.rt.clock.advance(500);
            mod::Graph::Record* r = h.record(2);
            platform::Group* control = nullptr;
            for (platform::Group* g : h.all<platform::Group>(QStringLiteral("seo3")))
                if (g->tag == QLatin1String("sharelandscape"))
                    control = g;
            ASSERT_TRUE(control);
            const QRectF glyph = control->contentBounds().adjusted(9, 9, -9, -9); // without the touch margin
            const QRectF screen(h.app.runtime.stage->screenOriginX(), h.app.runtime.stage->screenOriginY(),
                                h.app.runtime.stage->actualContentWidth(), h.app.runtime.stage->actualContentHeight());
            EXPECT_TRUE(screen.contains(glyph));
            for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{
                     r->rect1, r->rect2, r->text1, r->text2, r->switchIcon, r->switchText})
                if (o) {
                    EXPECT_FALSE(o->contentBounds().intersects(glyph)) << o->kind().toStdString();
                }
            for (auto& [position, label] : r->dateLabels)
                if (label) {
                    EXPECT_FALSE(label->contentBounds().intersects(glyph)) << "date label " << position;
                }
        }
}
