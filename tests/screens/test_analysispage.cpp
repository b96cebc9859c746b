/*
 * Runs the analysis pages inside the whole app and watches when a list page fills, what it then
 * shows and how it changes swiping and the back key. A probe subclass of the list page is
 * registered under the links2 scene name, so ordinary page turns create it. The tests open the
 * links tab, turn pages, answer the backlinks request or leave it open, and let time pass. Each
 * fill makes the probe read its own finished content back into plain fields. The count of fills is
 * shared by all probes and has to be reset for each app.
 */
#include "screens/test_shell_harness.h"

#include "mod/kit/kit.h"
#include "views/page/analysispage.h"
#include "views/page/listpage.h"

#include <gtest/gtest.h>

namespace {

using views::AnalysisPage;
using views::PageKind;

const char* const Backlinks = "LinksGetListBacklinks";

// The backlinks page reduced to one column: wait, then list the rows.
const views::ListPageTable& probeTable()
{
    using C = views::ListColumn;
    // The "n/a" fallback marks a row without data, which lets the probe tell a placeholder from a
    // real link.
    static const views::ListPageTable table{QStringLiteral("links2"),
                                            QStringLiteral("links2"),
                                            {{QStringLiteral("BACKLINKS"),
                                              QString::fromLatin1(Backlinks),
                                              {{.heading = QStringLiteral("BACKLINK"),
                                                .key = QStringLiteral("backlinkpage"),
                                                .tap = C::Tap::OpenAddress,
                                                .fallback = QStringLiteral("n/a")}},
                                              10,
                                              20}}};
    return table;
}

// Lets the real list page do its work and records the outcome. It is destroyed with its scene, so
// tests look it up again after each page turn instead of keeping a pointer.
class ListProbe : public views::ListPage {
public:
    explicit ListProbe(mod::App& app)
        : ListPage(app, probeTable(), false)
    {
    }
    // Static because a page left while waiting is destroyed, and a count kept in the object would
    // go with it.
    static inline int fills = 0;
    QStringList links; // texts of the rows and the sign-up row, in order
    int bands = 0;
    // Stays 0 unless the heading is found, and is worked out as the text's centre plus half its
    // height.
    double headingsBottom = 0;
    std::vector<double> bandTops;

protected:
    // Counts the call first, then has the base class build the rows, since there is nothing to
    // read back before that. A missing content group ends only this method, leaving the recorded
    // fields empty.
    void fill() override
    {
        ++fills;
        ListPage::fill();
        const auto* content = qobject_cast<const platform::Group*>(scroller()->content()->child(0));
        ASSERT_TRUE(content);
        for (int i = 0; i < content->numChildren(); ++i) {
            const platform::DisplayObject* o = content->child(i);
            if (o->kind() == QLatin1String("rect")) {
                ++bands;
                bandTops.push_back(o->y());
            } else if (o->kind() == QLatin1String("text")) {
                auto* t = static_cast<const platform::Text*>(o);
                if (t->text() == QLatin1String("BACKLINK"))
                    headingsBottom = t->y() + t->height() / 2;
                else if (t->text() == QLatin1String("n/a"))
                    links << t->text();
            }
        }
        // Tappable rows are read from the shared link list, filtered by page so that links of
        // other pages stay out. They are appended after the loop above, so placeholders come first
        // in the result.
        for (const mod::Link& l : gui().linkobj())
            if (l.page == page() && l.obj)
                links << l.obj->text();
    }
};

// Starts every test on links1 with the probe ready as the next page. The scene must be registered
// before the first page turn, or the turn would not create a ListProbe.
struct PageApp : ShellApp {
    PageApp()
    {
        scenes().registerScene(mod::analysisScene(QStringLiteral("links2"), false),
                               [this] { return std::make_unique<ListProbe>(app); });
        ListProbe::fills = 0;
        app.settings.url = app.settings.urlrequested = QStringLiteral("example.com"); // nothing is asked without
        app.menu->activateAll();
        shell().btnLinks();
        settle();
    }
    // Null when the scene does not exist, for example after a waiting page was purged.
    ListProbe* probe() { return dynamic_cast<ListProbe*>(scenes().scene(mod::analysisScene("links2", false))); }
    // Counts the sprites directly under the page's view. It also gives 0 when there is no probe,
    // so a test that expects 0 should check the probe separately.
    int indicators()
    {
        ListProbe* p = probe();
        int n = 0;
        for (int i = 0; p && i < p->view()->numChildren(); ++i)
            n += p->view()->child(i)->kind() == QLatin1String("sprite");
        return n;
    }
    void answerBacklinks(const QByteArray& body) { ASSERT_TRUE(answer(QString::fromLatin1(Backlinks), body)); }
};

const QByteArray TwoRows = R"({"response": [{"backlinkpage": "http://a.com/x", "linktarget": "http://example.com/"},
                                            {"backlinkpage": "http://b.com/y", "linktarget": "http://example.com/"}]})";

} // namespace

TEST(AnalysisPage, ListWaitsForItsRecordAndFillsWithinAFillCheck)
{
    PageApp h;
    h.shell().nextPage();
    h.settle();
    ASSERT_TRUE(h.probe());
    EXPECT_EQ(ListProbe::fills, 0);
    EXPECT_EQ(h.indicators(), 1);
    EXPECT_FALSE(h.shell().isPageFixed(mod::Page::Links2));
    EXPECT_TRUE(h.shell().swipeOn()) << "a waiting list leaves the page swipe on";

    h.answerBacklinks(TwoRows);
    // Two waits give the page several chances to notice the record. Exactly one fill afterwards
    // shows that later checks do not build the list again.
    h.settle(200);
    h.settle(500);
    EXPECT_EQ(ListProbe::fills, 1);
    EXPECT_EQ(h.indicators(), 0);
    EXPECT_TRUE(h.shell().isPageFixed(mod::Page::Links2));
    EXPECT_FALSE(h.shell().swipeOn()) << "the list's scroll view handles sideways moves";
    EXPECT_EQ(h.probe()->links, (QStringList{"a.com/x", "b.com/y", "Free signup!"}));
    EXPECT_EQ(h.probe()->bands, 2) << "rows 1 and 3 (the sign-up row) are banded";
    ASSERT_EQ(h.probe()->bandTops.size(), 2u);
    EXPECT_GT(h.probe()->bandTops[0], h.probe()->headingsBottom) << "the first row clears the column headings";
    // With one unbanded row between them, the band tops lie two rows of 29 points apart, 58 in
    // all.
    EXPECT_DOUBLE_EQ(h.probe()->bandTops[1] - h.probe()->bandTops[0], 2 * 29.0);

    h.shell().previousPage();
    h.settle();
    EXPECT_TRUE(h.shell().swipeOn()) << "back on when the built list is left";
    EXPECT_TRUE(h.probe()) << "a built page stays";
    h.shell().nextPage();
    h.settle(5000);
    EXPECT_EQ(ListProbe::fills, 1) << "shown again unchanged";
    EXPECT_FALSE(h.shell().swipeOn());
}

TEST(AnalysisPage, LeavingAWaitingListDiscardsItAndTheNextVisitFillsAtOnce)
{
    PageApp h;
    // A registered user gets "Discover more!" in the last row where others get "Free signup!".
    h.app.settings.registered = true;
    h.shell().nextPage();
    h.settle();
    h.shell().previousPage();
    h.settle();
    EXPECT_FALSE(h.probe()) << "purged when the next page was shown";
    // The request outlives the page that made it, so its answer can still be stored for the next
    // visit.
    h.answerBacklinks(R"({"response": []})");
    h.settle(3000);
    EXPECT_EQ(ListProbe::fills, 0) << "a hidden page checks no more";

    h.shell().nextPage();
    // Checked without settling first, which proves that the fill does not wait for a timer.
    EXPECT_EQ(ListProbe::fills, 1) << "filled inside create";
    EXPECT_EQ(h.indicators(), 0);
    EXPECT_EQ(h.probe()->links, (QStringList{"n/a", "Discover more!"})) << "one placeholder row, then sign-up";
    // The placeholder is row 1 and the sign-up row 2, and only odd rows are banded.
    EXPECT_EQ(h.probe()->bands, 1);
}

TEST(AnalysisPage, AFailedPageFillsWithWhatArrived)
{
    PageApp h;
    h.shell().nextPage();
    h.settle(25000); // past the loader's time-out, unanswered
    EXPECT_EQ(ListProbe::fills, 1);
    EXPECT_EQ(h.probe()->links.first(), QStringLiteral("n/a"));
    EXPECT_TRUE(h.shell().isPageFixed(mod::Page::Links2));
}

TEST(AnalysisPage, ShownPagesAnswerTheBackKey)
{
    // links1 is the first page of its tab, so going back crosses into the tab before it and must
    // select tab 2 as well.
    PageApp h;
    EXPECT_EQ(h.scenes().backTarget(), mod::analysisScene(QStringLiteral("links1"), false));
    h.s.rt.events.sendKey(QStringLiteral("back"));
    h.settle();
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4"))
        << "back on links1 leads to seo4";
    EXPECT_EQ(h.scene(), mod::analysisScene(QStringLiteral("seo4"), false));
    EXPECT_EQ(h.scenes().backTarget(), mod::analysisScene(QStringLiteral("seo4"), false));
    EXPECT_TRUE(h.app.menu->tab(2)->selected);
}

namespace {

// A comparison overview reduced to its column divider.
class DividerProbe : public AnalysisPage {
public:
    explicit DividerProbe(mod::App& app)
        : AnalysisPage(app, {QStringLiteral("seo3"), PageKind::Overview, true, QString()})
    {
    }
    // Becomes null if the picture is destroyed, so the test's check cannot read a dangling
    // pointer.
    QPointer<platform::Image> divider;

protected:
    // Replaces the base class's build, so the divider is the only thing this page adds.
    void build() override { divider = columnDivider(view(), 0); }
};

} // namespace

TEST(AnalysisPage, ComparisonDividerKeepsThePicturesShape)
{
    for (const char* profile : {"iphone5", "iphone3"}) {
        SCOPED_TRACE(profile);
        ShellApp h({}, QString::fromLatin1(profile));
        h.scenes().registerScene(mod::analysisScene(QStringLiteral("seo3"), true),
                                 [&h] { return std::make_unique<DividerProbe>(h.app); });
        h.scenes().gotoScene(mod::analysisScene(QStringLiteral("seo3"), true));
        auto* probe = dynamic_cast<DividerProbe*>(h.scenes().scene(mod::analysisScene("seo3", true)));
        ASSERT_TRUE(probe && probe->divider);
        // A second picture loaded from the same path, with no size set, supplies the expected
        // width and height for the current profile.
        const platform::Image natural(probe->divider->path());
        EXPECT_EQ(probe->divider->width(), natural.width());
        EXPECT_EQ(probe->divider->height(), natural.height());
    }
}
