// The favicon menu as the site icons open it: its title row, the bookmark entry that goes
// once the domain is bookmarked, the icon it is open for and the dimming under the icons.
#include "mod/shell/slidemenu.h"
#include "mod/format/persistence.h"
#include "screens/test_favicon_harness.h"

using namespace favicon_test;

namespace {

mod::AndroidMenu& favmenu(const HomeHarness& h)
{
    return *h.ui().view().favmenu;
}

const mod::AndroidMenu::Row* row(const HomeHarness& h, const QString& name)
{
    for (const auto& r : favmenu(h).buttons())
        if (r.name == name)
            return &r;
    return nullptr;
}

void tapRow(HomeHarness& h, const QString& name)
{
    const QPointF c = row(h, name)->back->contentBounds().center();
    h.shell.tap(c.x(), c.y());
}

void toComparisonPage(HomeHarness& h)
{
    start(h, QStringLiteral("example.com"), QStringLiteral("quillon.example"));
    answerIcon(h, 1, pngOfSide(16));
    answerIcon(h, 2, pngOfSide(32));
    toFirstPage(h);
}

} // namespace

TEST(FaviconMenu, TitleRowShowsTheDomainShortenedTo26)
{
    struct Case {
        const char* typed;
        const char* title;
    };
    const Case cases[] = {
        {"quillon-example-shop.com", "quillon-example-shop.com"}, // 24: whole
        {"searchmarketing-example-shop.com", "searchmarketing-exam..hop.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HomeHarness h;
        start(h, QString::fromLatin1(c.typed));
        toFirstPage(h);
        tapIcon(h, 1);
        ASSERT_TRUE(favmenu(h).isOpen());
        EXPECT_EQ(row(h, QStringLiteral("url"))->text->text(), QString::fromLatin1(c.title));
    }
}

TEST(FaviconMenu, BookmarkingTheDomainHidesTheEntryOnTheNextOpening)
{
    HomeHarness h;
    start(h, QStringLiteral("example.com"));
    answerIcon(h, 1, pngOfSide(16));
    toFirstPage(h);
    ASSERT_FALSE(h.app.persistence->doesBookmarkExist(QStringLiteral("example.com")));

    tapIcon(h, 1);
    ASSERT_TRUE(favmenu(h).isOpen());
    EXPECT_EQ(favmenu(h).id(), 1);
    EXPECT_TRUE(row(h, QStringLiteral("addbookmark"))->view->isVisible());
    EXPECT_DOUBLE_EQ(icon(h, 1)->alpha(), 1.0);
    h.step(300);

    tapRow(h, QStringLiteral("addbookmark"));
    EXPECT_FALSE(favmenu(h).isOpen());
    EXPECT_TRUE(h.app.persistence->loadFavourites().contains(QStringLiteral("example.com")));
    EXPECT_TRUE(shownFaint(icon(h, 1)));
    EXPECT_EQ(h.scene(), mod::analysisScene(QStringLiteral("seo1"), false)) << "the page stays";

    // Closed by its entry, the menu opens again at the next touch on the same icon.
    h.step(300);
    tapIcon(h, 1);
    ASSERT_TRUE(favmenu(h).isOpen());
    EXPECT_FALSE(row(h, QStringLiteral("addbookmark"))->view->isVisible());
    // The backdrop ends with the title row, "Open in browser", "Share this page" and
    // "Share report (PDF)".
    EXPECT_DOUBLE_EQ(favmenu(h).bg()->height(),
                     mod::AndroidMenu::TitleHeight + 3 * (mod::AndroidMenu::Gap + mod::AndroidMenu::EntryHeight));
}

TEST(FaviconMenu, EachIconOpensTheMenuForItsOwnDomain)
{
    HomeHarness h;
    toComparisonPage(h);
    const mod::Shell::View& v = h.ui().view();

    tapIcon(h, 1);
    ASSERT_TRUE(favmenu(h).isOpen());
    EXPECT_DOUBLE_EQ(icon(h, 1)->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(icon(h, 2)->alpha(), mod::Favicons::Faint);
    // The dimming lies in the header's layer under the icons and covers the visible screen.
    platform::Rect* dim = favmenu(h).hideRect();
    EXPECT_EQ(dim->parentGroup(), v.dimLayer.data());
    auto indexIn = [&](platform::DisplayObject* o) {
        for (int i = 0; i < v.header->numChildren(); ++i)
            if (v.header->child(i) == o)
                return i;
        return -1;
    };
    EXPECT_LT(indexIn(v.dimLayer), indexIn(v.favicons));
    const platform::Stage& stage = *h.app.runtime.stage;
    EXPECT_NEAR(dim->contentBounds().left(), stage.screenOriginX(), 1e-6);
    EXPECT_NEAR(dim->contentBounds().top(), stage.screenOriginY(), 1e-6);
    EXPECT_NEAR(dim->contentBounds().width(), stage.actualContentWidth(), 1e-6);
    h.step(300);
    EXPECT_NEAR(dim->alpha(), 0.2, 1e-6);

    // The second icon takes the open menu over; its entries act on the second domain.
    tapIcon(h, 2);
    ASSERT_TRUE(favmenu(h).isOpen());
    EXPECT_EQ(favmenu(h).id(), 2);
    EXPECT_EQ(row(h, QStringLiteral("url"))->text->text(), QStringLiteral("quillon.example"));
    EXPECT_DOUBLE_EQ(icon(h, 1)->alpha(), mod::Favicons::Faint);
    EXPECT_DOUBLE_EQ(icon(h, 2)->alpha(), 1.0);
    h.step(300);
    tapRow(h, QStringLiteral("visiturl"));
    EXPECT_EQ(h.app.runtime.native->openedUrls().value(0), QStringLiteral("http://quillon.example"));

    // The icon it is open for closes it again.
    tapIcon(h, 2);
    ASSERT_TRUE(favmenu(h).isOpen());
    tapIcon(h, 2);
    EXPECT_FALSE(favmenu(h).isOpen());
    EXPECT_EQ(favmenu(h).id(), 0);
    EXPECT_TRUE(shownFaint(icon(h, 1)));
    EXPECT_TRUE(shownFaint(icon(h, 2)));
}

// In comparison the first icon moves over the back arrow: the arrow stays drawn above it and
// its whole touch area goes back; with the menu open it only closes the menu.
TEST(FaviconMenu, TheBackArrowWinsOverTheShiftedFirstIcon)
{
    HomeHarness h;
    toComparisonPage(h);
    const mod::Shell::View& v = h.ui().view();
    h.ui().nextPage();
    h.step(1000);
    ASSERT_EQ(h.ui().currentPage(), mod::pageNamed(QStringLiteral("seo2")));
    const QRectF arrow = v.previous->contentBounds();
    ASSERT_TRUE(arrow.intersects(v.favicon[0].frame->contentBounds())) << "the icon lies over the arrow";
    auto indexIn = [&](platform::DisplayObject* o) {
        for (int i = 0; i < v.header->numChildren(); ++i)
            if (v.header->child(i) == o)
                return i;
        return -1;
    };
    EXPECT_GT(indexIn(v.previous), indexIn(v.favicons)) << "drawn above the icons";

    // The first icon takes touches right of the arrow's area.
    const QRectF icon1 = v.favicon[0].frame->contentBounds();
    h.shell.tap(icon1.right() - 2, icon1.center().y());
    h.step(300);
    ASSERT_TRUE(favmenu(h).isOpen());
    h.shell.tap(arrow.center().x(), arrow.center().y());
    h.step(300);
    EXPECT_FALSE(favmenu(h).isOpen());
    EXPECT_EQ(h.ui().currentPage(), mod::pageNamed(QStringLiteral("seo2")));

    const QRectF area = v.previousArea->contentBounds();
    h.shell.tap(area.right() - 2, arrow.center().y()); // over the icon, inside the arrow's area
    h.step(1000);
    EXPECT_EQ(h.ui().currentPage(), mod::pageNamed(QStringLiteral("seo1")));
    EXPECT_FALSE(favmenu(h).isOpen());
}
