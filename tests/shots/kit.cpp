// Pictures of each piece of the kit over the app's background, to look at: the shots target
// writes them to QUILLON_SHOT_DIR; it stops on a picture the kit names that did not load.
#include "screens/test_gui_harness.h"

#include "mod/data/callrecord.h"
#include "mod/app/settings.h"
#include "mod/kit/twoblocklayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using platform::Group;

namespace {

QString shotFile(const QString& name)
{
    // The fallback is a shots directory beside the test program, used when the variable is not
    // set.
    const QString dir
        = qEnvironmentVariable("QUILLON_SHOT_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/shots"));
    // Creates missing parent directories as well, since saving a picture needs the directory to
    // exist.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Every image and sprite under g found its picture.
void expectPicturesLoaded(const Group* g)
{
    // Walks the tree depth first. Objects that are neither picture nor group, such as texts, are
    // passed over, and a missing picture is reported by its path without ending the walk, so one
    // run names them all.
    for (int i = 0; i < g->numChildren(); ++i) {
        const platform::DisplayObject* o = g->child(i);
        if (auto* img = dynamic_cast<const platform::Image*>(o))
            EXPECT_TRUE(img->isLoaded()) << img->path().toStdString();
        else if (auto* s = dynamic_cast<const platform::Sprite*>(o))
            EXPECT_TRUE(s->isLoaded()) << s->path().toStdString();
        else if (auto* sub = dynamic_cast<const Group*>(o))
            expectPicturesLoaded(sub);
    }
}

// Checks the whole stage, not just the test's screen, before saving. The file is then read back,
// so a picture that was written but cannot be decoded fails too. The assertion on saving leaves
// only this function, not the calling test.
void shoot(GuiHarness& h, const char* name)
{
    expectPicturesLoaded(h.shell.rt.stage->root());
    const QString file = shotFile(QString::fromLatin1(name));
    ASSERT_TRUE(h.shell.rt.stage->shot(file));
    EXPECT_FALSE(QImage(file).isNull());
}

} // namespace

TEST(GuiRender, OverviewPage)
{
    GuiHarness h;
    h.app.settings.urlrequested = QStringLiteral("example-shop.com");
    h.app.settings.url2requested = QStringLiteral("competitor-store.co.uk");
    // The trend is drawn from the record of this name, so its fields have to be filled before
    // addTrend is called with the same name below.
    mod::CallRecord* vis = h.app.data->callRecord(QStringLiteral("OrganicVisibility"));
    vis->extra.fields[QStringLiteral("trend")] = 1;
    vis->extra.fields[QStringLiteral("per")] = QStringLiteral("+12,5%");
    const mod::Layout& l = h.app.layout;

    Group* header = new Group(h.screen);
    header->insert(h.gui.addHeader());

    // Children are placed from 0 in the block's own coordinates; the layout call near the end
    // moves the block as a whole.
    auto* upper = new Group(h.screen);
    auto* rankTitle = new platform::Text(QStringLiteral("SEO RANK"), QStringLiteral("BebasNeue"), 22, 0,
                                         platform::TextAlign::Left, upper);
    rankTitle->setAnchor(0, 0);
    rankTitle->setPosition(22, 0);
    h.gui.newRightAlignedText({.text = QStringLiteral("1.234"),
                               .x = 298,
                               .y = 0,
                               .font = QStringLiteral("BebasNeue"),
                               .size = 42,
                               .align = mod::VAlign::Top,
                               .parent = upper});
    Group* bar = h.gui.addRank(1234, QStringLiteral("seo"));
    bar->setY(70);
    upper->insert(bar);
    auto* visTitle = new platform::Text(QStringLiteral("SEO VISIBILITY"), QStringLiteral("BebasNeue"), 22, 0,
                                        platform::TextAlign::Left, upper);
    visTitle->setAnchor(0, 0);
    visTitle->setPosition(22, 105);
    h.gui.newRightAlignedText({.text = QStringLiteral("48.213"),
                               .x = 298,
                               .y = 105,
                               .font = QStringLiteral("BebasNeue"),
                               .size = 42,
                               .align = mod::VAlign::Top,
                               .parent = upper});
    h.gui.addTrend(QStringLiteral("OrganicVisibility"), 22, 140, upper);

    auto* lower = new Group(h.screen);
    const char* labels[] = {"Keywords", "Top-10 keywords", "World visibility"};
    // Rows are 29 points apart, so they start at 0, 29 and 58. The third has an empty value, to
    // picture a row still waiting for its number.
    for (int i = 0; i < 3; ++i) {
        h.gui.addRow(i + 1, i * 29, lower);
        platform::Text* cell = h.gui.newTableText(QString::fromLatin1(labels[i]), 20, i * 29 - 2);
        lower->insert(cell);
        auto* empty = new platform::Text(i == 2 ? QString() : QStringLiteral("12.040"), QStringLiteral("BebasNeue"), 18,
                                         0, platform::TextAlign::Left, lower);
        // Anchored at its right edge and middle, so values of any length end at x 298, in line
        // with the large numbers above.
        empty->setAnchor(1, 0.5);
        empty->setPosition(298, i * 29 + 15);
        // The indicator can be null, and only a real sprite may be inserted.
        if (platform::Sprite* s = h.gui.loadingIndicator(empty, QStringLiteral("right"), 2))
            lower->insert(s);
    }
    // Comes after both blocks are filled, because their places are worked out from their measured
    // heights.
    mod::layOutTwoBlocks(h.screen, upper, lower, l, h.app.device);
    h.shell.rt.clock.advance(200);
    shoot(h, "overview.png");
}

TEST(GuiRender, ComparisonRanksAndLinks)
{
    GuiHarness h;
    h.app.settings.urlrequested = QStringLiteral("example-shop.com");
    h.app.settings.url2requested = QStringLiteral("competitor-store.co.uk");
    const mod::Layout& l = h.app.layout;
    h.screen->insert(h.gui.addHeader());
    Group* domains = h.gui.addDomains(l.contentY + 20);
    h.screen->insert(domains);

    // The ranks run from 0, the empty edge, to 40000, so that very different bar lengths can be
    // compared in one picture.
    const std::pair<int, const char*> bars[] = {{25, "seo"}, {700, "ppc"}, {40000, "links"}, {5, "social"}, {0, "seo"}};
    for (int i = 0; i < 5; ++i) {
        Group* b = h.gui.addRank(bars[i].first, QString::fromLatin1(bars[i].second));
        b->setY(l.contentY + 60 + i * 40);
        h.screen->insert(b);
    }
    // The fifth bar starts at 220 below the content's top, so 270 leaves it room. Everything
    // further down is placed from this y.
    double y = l.contentY + 270;
    h.screen->insert(h.gui.addDomain(QStringLiteral("example-shop.com"), y));
    // The three pairs cover a text that differs from its second string, one equal to it, and one
    // whose second string is empty.
    const char* links[][2] = {{"competitor.com", "directcompetitor.com"},
                              {"http://blog.example.org/post/", "http://blog.example.org/post/"},
                              {"signup", ""}};
    for (int i = 0; i < 3; ++i) {
        h.gui.addRow(i + 1, y + 26 + i * 29, h.screen);
        h.gui.addLink(22, y + 26 + i * 29 + 8, QString::fromLatin1(links[i][0]), QString::fromLatin1(links[i][1]),
                      QStringLiteral("links2"), {.parent = h.screen});
    }
    auto* pending
        = new platform::Text(QString(), QStringLiteral("BebasNeue"), 18, 0, platform::TextAlign::Left, h.screen);
    // Puts the empty text on the third row: 26 down to the rows, two rows of 29, then 15 to the
    // middle of the row.
    pending->setPosition(280, y + 26 + 2 * 29 + 15);
    h.screen->insert(h.gui.loadingIndicator(pending, QStringLiteral("right")));
    mod::CallRecord* clone = h.app.data->callRecord(QStringLiteral("PaidVisibility"), true);
    // A falling trend, the counterpart of the rising one in the overview picture.
    clone->extra.fields[QStringLiteral("trend")] = -1;
    clone->extra.fields[QStringLiteral("per")] = QStringLiteral("-3,1%");
    h.gui.addTrend(QStringLiteral("PaidVisibility"), 200, y + 2, h.screen, true, true);
    // One link held down, to see its highlight.
    const QPointF p = h.gui.linkobj()[1].obj->contentBounds().center();
    // The touch is begun but not ended, as the link has to be still held when the picture is
    // taken.
    h.shell.rt.stage->touch().dispatch(platform::TouchPhase::Began, p.x(), p.y());
    mod::SmallButton b = h.gui.addSmallButton(QStringLiteral("US"), QStringLiteral("data/flags/US.png"), {});
    b.insertInto(h.screen);
    b.setX(260);
    b.setY(l.contentY + 250);
    shoot(h, "comparison.png");
}

TEST(GuiRender, CountryList)
{
    GuiHarness h;
    auto* container = new Group();
    h.screen->insert(h.gui.addHeader());
    h.gui.addCountryList(h.screen, container, {});
    // Set explicitly so that the list is in the picture whatever visibility the building leaves it
    // with.
    container->setVisible(true);
    shoot(h, "countries.png");
}
