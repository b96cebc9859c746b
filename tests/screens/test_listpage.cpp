/*
 * Tests the generic list page with tables made up for the purpose, apart from any real page's
 * table. ListApp registers a Probe page under the real links3 scene name and opens it; the tests
 * then write rows straight into the call records, let a fill check pass and inspect the result.
 * shown() walks the display tree and sorts what it finds into links, plain texts, figures, badges
 * and bands by font, size and touch handler. The remaining tests dispatch touches, draw custom
 * cells, wait for the time-out and compare two domains.
 */
#include "screens/test_shell_harness.h"

#include "mod/kit/kit.h"
#include "mod/app/settings.h"
#include "views/page/listpage.h"

#include <gtest/gtest.h>

namespace {

using platform::TouchPhase;
using C = views::ListColumn;
using P = views::ListPlace;

const QString Anchors = QStringLiteral("LinksAnchorText");
const QString Pages = QStringLiteral("LinksLinkedPages");

// Two lists on one page record: every cell kind, format, shortening and tap action once.
const views::ListPageTable& testTable()
{
    // A list's `call` names the record it reads and a column's `key` the field within a row. The
    // table is static because the page factory in ListApp keeps only a reference to it.
    static const views::ListPageTable s{QStringLiteral("links3"),
                                        QStringLiteral("links3"),
                                        {{.title = QStringLiteral("FIRST"),
                                          .call = Anchors,
                                          .columns = {{.heading = QStringLiteral("Name"),
                                                       .key = QStringLiteral("name"),
                                                       .shorten = C::Shorten::MakeShort,
                                                       .maxChars = 10,
                                                       .tap = C::Tap::HomeInput,
                                                       .fallback = QStringLiteral("n/a")},
                                                      {.heading = QStringLiteral("Pos."),
                                                       .headingPlace = {110},
                                                       .key = QStringLiteral("pos"),
                                                       .cellPlace = {130, P::Align::Centre},
                                                       .kind = C::Kind::Position},
                                                      {.heading = QStringLiteral("Count"),
                                                       .headingPlace = {200, P::Align::Left, 2},
                                                       .key = QStringLiteral("count"),
                                                       .cellPlace = {257, P::Align::Right},
                                                       .kind = C::Kind::Figure,
                                                       .format = C::Format::Thousands},
                                                      {.heading = QStringLiteral("in %"),
                                                       .headingPlace = {298, P::Align::Right, 2, 2},
                                                       .key = QStringLiteral("share"),
                                                       .cellPlace = {299, P::Align::Right},
                                                       .kind = C::Kind::Figure,
                                                       .format = C::Format::Decimals,
                                                       .decimals = 2}},
                                          .visitorRows = 2,
                                          .registeredRows = 3,
                                          .shrink = {QStringLiteral("count"), 9}},
                                         {.title = QStringLiteral("SECOND"),
                                          .call = Pages,
                                          .columns = {{.heading = QStringLiteral("Page"),
                                                       .key = QStringLiteral("page"),
                                                       .shorten = C::Shorten::MakeShort,
                                                       .maxChars = 12,
                                                       .tap = C::Tap::OpenAddress,
                                                       .fallback = QStringLiteral("n/a")}},
                                          .visitorRows = 1,
                                          .registeredRows = 2}}};
    return s;
}

// Republishes the page's scroller, so that the drag test can ask for its state and offset.
class Probe : public views::ListPage {
public:
    Probe(mod::App& app, const views::ListPageTable& table, bool comparison)
        : ListPage(app, table, comparison)
    {
    }
    using AnalysisPage::scroller;
};

// Four rows against limits of two and three, so "never" must not appear for anyone. The second row
// has a position of "-", which gets no badge, and a share that rounds to 0. The nine-digit count
// sits in the third row, so only registered users see it and the smaller figures it causes.
std::vector<mod::Row> anchorRows()
{
    return {{{"name", "abcdefghijklmno"}, {"count", 1234}, {"share", 33.333}, {"pos", 3}},
            {{"name", "short"}, {"count", 5}, {"share", 0.001}, {"pos", "-"}},
            {{"name", "third"}, {"count", 987654321}, {"share", 1}, {"pos", 7}},
            {{"name", "never"}, {"count", 1}, {"share", 1}, {"pos", 9}}};
}

std::vector<mod::Row> pageRows()
{
    return {{{"page", "www.example.com/a/long/path"}}, {{"page", "http://b.com/x"}}, {{"page", "c.com"}}};
}

// What a filled list shows, in drawing order.
struct Shown {
    QStringList links;   // link texts, the sign-up links included
    QStringList plain;   // table texts (the default font, size 12), headings included
    QStringList figures; // texts in the display font, titles left out
    // Runs parallel to `figures`: shown() appends to both together, so one index fits both.
    std::vector<double> figureSizes;
    int badges = 0;
    int bands = 0;
    QStringList domains; // texts of the domain labels (each drawn twice)
};

// Visits each object before its children and siblings in order, which is the drawing order the
// expected lists rely on. The group passed in is not itself reported.
template <typename F> void walk(const platform::Group* g, const F& f)
{
    for (int i = 0; i < g->numChildren(); ++i) {
        const platform::DisplayObject* o = g->child(i);
        f(o);
        if (auto* sub = qobject_cast<const platform::Group*>(o))
            walk(sub, f);
    }
}

struct ListApp : ShellApp {
    explicit ListApp(bool registered = false, bool comparison = false, const views::ListPageTable& table = testTable())
        : comparison(comparison)
    {
        // The settings are in place before the scene is opened, so the page is built for the right
        // kind of user and the right domains.
        app.settings.registered = registered;
        app.settings.comparison = comparison;
        app.settings.urlrequested = QStringLiteral("first.com");
        app.settings.url2requested = QStringLiteral("second-domain.com");
        const QString name = mod::analysisScene(QStringLiteral("links3"), comparison);
        // Registering under the page's real scene name makes gotoScene build the Probe. The
        // factory holds `table` by reference, so a caller's table must outlive the app; the tests
        // pass static ones.
        scenes().registerScene(name,
                               [this, &table, comparison] { return std::make_unique<Probe>(app, table, comparison); });
        at(QStringLiteral("links3"));
        scenes().gotoScene(name);
        settle();
    }
    // Looks the page up by name on each call instead of keeping a pointer, since a scene can be
    // discarded, as the analyse tap does. The const_cast lets the const readers below use
    // scenes().
    Probe* page() const
    {
        return dynamic_cast<Probe*>(
            const_cast<ListApp*>(this)->scenes().scene(mod::analysisScene(QStringLiteral("links3"), comparison)));
    }
    // Rows as the interpreter stores them: the record then counts as loaded.
    void store(const QString& call, std::vector<mod::Row> rows, bool second = false)
    {
        // An empty row list stored this way still counts as an answer: the list shows its
        // placeholder row at the next fill check instead of waiting for the time-out.
        mod::CallRecord* r = app.data->callRecord(call, second);
        r->extra.rows = std::move(rows);
        r->value = 123;
    }
    // Both calls are stored before the clock moves, so a single check finds the whole record. With
    // `secondToo` the second domain is answered without rows, which gives it placeholder rows in
    // the comparison.
    void fillBoth(bool secondToo = false)
    {
        store(Anchors, anchorRows());
        store(Pages, pageRows());
        if (secondToo) {
            store(Anchors, {}, true);
            store(Pages, {}, true);
        }
        settle(600); // one fill check
    }
    Shown shown() const
    {
        Shown s;
        walk(page()->view(), [&s](const platform::DisplayObject* o) {
            // Bands and badges have no text to go by, so they are recognised by the height of 29
            // and by the image path. A change of either on the page has to be repeated here, or
            // the counts drop to zero.
            if (o->kind() == QLatin1String("rect") && static_cast<const platform::Rect*>(o)->height() == 29)
                ++s.bands;
            if (o->kind() == QLatin1String("image")
                && static_cast<const platform::Image*>(o)->path() == QLatin1String("data/img/pos.png"))
                ++s.badges;
            if (o->kind() != QLatin1String("text"))
                return;
            auto* t = static_cast<const platform::Text*>(o);
            // The order of these tests matters. The display font is split off first, and its size
            // 22 marks the titles, which are skipped. Size 13 then marks the domain labels, and
            // what is left is a link if it reacts to touch and a plain text if not.
            if (t->font() == QLatin1String("BebasNeue")) {
                if (t->size() != 22) {
                    s.figures << t->text();
                    s.figureSizes.push_back(t->size());
                }
            } else if (t->size() == 13) {
                s.domains << t->text();
            } else if (!t->onTouch) {
                s.plain << t->text();
            } else {
                s.links << t->text();
            }
        });
        return s;
    }
    // Matches the text as displayed, so a shortened link is looked up with its dots. The first
    // match wins, which matters for "Free signup!", as it can occur once per list. The result is
    // null when nothing matches.
    const mod::Link* link(const QString& text) const
    {
        for (const mod::Link& l : app.gui->linkobj())
            if (l.obj && l.obj->text() == text)
                return &l;
        return nullptr;
    }
    // The link must be on the page, since the result of the lookup is used directly.
    QPointF centre(const QString& linkText) const { return link(linkText)->obj->contentBounds().center(); }

    // Needed after construction because page() rebuilds the scene name from it.
    bool comparison;
};

} // namespace

TEST(ListPage, RowLimitsFormatsShorteningAndSignupFollowTheUser)
{
    // figureSize applies to the counts and shares; positions are checked against a fixed 18 in the
    // loop below.
    struct Case {
        bool registered;
        QStringList links;
        QStringList figures;
        double figureSize;
        int badges;
        int bands;
    } cases[] = {
        {false,
         {"abcdefghij..", "short", "Free signup!", "www.example...", "Free signup!"},
         {"3", "1.234", "33.33", "-", "5", "0"},
         18,
         1,
         // rows 1 and 3 (sign-up) of the first list, row 1 of the second
         3},
        {true,
         // shortened cuts "http://b.com/x" first; the link then drops the scheme
         {"abcdefghij..", "short", "third", "Discover more!", "www.example...", "b.com..", "Discover more!"},
         {"3", "1.234", "33.33", "-", "5", "0", "7", "987.654.321", "1.00"},
         14, // the third count has nine digits: every figure of that list shrinks
         2,
         2 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered ? "registered" : "visitor");
        ListApp h(c.registered);
        h.fillBoth();
        ASSERT_TRUE(h.page()->filled());
        const Shown s = h.shown();
        EXPECT_EQ(s.links, c.links);
        // Each row adds three figures: position, count and share. A share of 0.001 reads "0",
        // whereas 1 reads "1.00".
        EXPECT_EQ(s.figures, c.figures);
        EXPECT_EQ(s.plain, (QStringList{"Name", "Pos.", "Count", "in %", "Page"}));
        ASSERT_EQ(s.figureSizes.size(), size_t(s.figures.size()));
        // Index 0, 3 and 6 are positions and stay at 18. For the registered user the rest must be
        // 14, in the rows with short counts too, because the shrinking applies to the whole list.
        for (qsizetype i = 0; i < s.figures.size(); ++i)
            EXPECT_EQ(s.figureSizes[size_t(i)], i % 3 == 0 ? 18 : c.figureSize)
                << s.figures.at(i).toStdString() << ": positions keep their size";
        EXPECT_EQ(s.badges, c.badges) << "no badge for the position \"-\"";
        // Odd rows carry a band and the sign-up row is counted along. A registered user's first
        // list has bands on rows 1 and 3, with the sign-up on row 4; the second has them on row 1
        // and on its sign-up, row 3.
        EXPECT_EQ(s.bands, c.bands);
    }
}

TEST(ListPage, CellsStandAtTheirColumnsPlaces)
{
    ListApp h;
    h.fillBoth();
    const mod::Link* first = h.link(QStringLiteral("abcdefghij.."));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->group->x(), 22);
    // Counts the texts that were found. Without it the test would pass even if none of the five
    // were drawn, as the position checks would never run.
    int checked = 0;
    walk(h.page()->view(), [&checked](const platform::DisplayObject* o) {
        if (o->kind() != QLatin1String("text"))
            return;
        auto* t = static_cast<const platform::Text*>(o);
        const QRectF b = t->contentBounds();
        if (t->text() == QLatin1String("1.234") && ++checked) {
            EXPECT_NEAR(b.right(), 257, 0.5) << "right-aligned figures end at their column";
        }
        if (t->text() == QLatin1String("33.33") && ++checked) {
            EXPECT_NEAR(b.right(), 299, 0.5);
        }
        if (t->text() == QLatin1String("3") && ++checked) {
            EXPECT_NEAR(b.center().x(), 130, 0.5) << "a position is centred on its badge";
        }
        if (t->text() == QLatin1String("Count") && ++checked) {
            EXPECT_NEAR(b.left(), 200, 0.5);
        }
        if (t->text() == QLatin1String("in %") && ++checked) {
            EXPECT_NEAR(b.right(), 300, 0.5) << "298 and the iPhone 5 class's 2 points";
        }
    });
    EXPECT_EQ(checked, 5);
}

TEST(ListPage, ATapActsWithTheFullValueAndADragOnlyScrolls)
{
    ListApp h;
    h.fillBoth();
    QStringList home;
    h.app.gui->hooks.domainLinkTapped = [&home](const QString& d) { home << d; };
    // Kept as a baseline, so that the later checks count only the addresses opened by this test's
    // touches.
    const qsizetype opened = h.native().openedUrls().size();

    // Dragged more than 10 points, the touch goes to the list, which scrolls; nothing opens.
    const QPointF p = h.centre(QStringLiteral("www.example..."));
    auto& touch = h.s.rt.stage->touch();
    touch.dispatch(TouchPhase::Began, p.x(), p.y());
    // 15 points upwards is beyond the 10 that a touch may wander before the list takes it over
    // from the link.
    touch.dispatch(TouchPhase::Moved, p.x(), p.y() - 15);
    EXPECT_TRUE(h.page()->scroller()->isScrolling()) << "the scroll view took the touch over";
    touch.dispatch(TouchPhase::Moved, p.x(), p.y() - 30);
    // Moving the content up gives a negative offset.
    EXPECT_LT(h.page()->scroller()->scrollY(), 0) << "and follows the finger from there";
    // Returning close to the start must not turn the drag back into a tap: once the list owns the
    // touch, the link gets no release to act on.
    touch.dispatch(TouchPhase::Moved, p.x(), p.y() - 3);
    touch.dispatch(TouchPhase::Ended, p.x(), p.y() - 3); // back within 7 points: still no tap
    h.settle();
    EXPECT_EQ(h.native().openedUrls().size(), opened);
    EXPECT_FALSE(h.link(QStringLiteral("www.example..."))->bg->isVisible());

    // The position is read again, because the drag may have left the list at another offset.
    const QPointF q = h.centre(QStringLiteral("www.example..."));
    h.s.tap(q.x(), q.y());
    ASSERT_EQ(h.native().openedUrls().size(), opened + 1);
    EXPECT_EQ(h.native().openedUrls().back(), QStringLiteral("http://www.example.com/a/long/path"));

    const QPointF r = h.centre(QStringLiteral("abcdefghij.."));
    h.s.tap(r.x(), r.y());
    EXPECT_EQ(home, QStringList{QStringLiteral("abcdefghijklmno")}) << "the full value, not the shortened text";
}

TEST(ListPage, AnAnalyseTapStartsTheAnalysisOfTheFullValue)
{
    // Leaves out the title, headings and fallback, so the single list shows little more than the
    // link under test. The limit of 4 turns "saved-domain.com" into "save..", which makes the
    // shown text differ clearly from the value to analyse.
    static const views::ListPageTable table{QStringLiteral("links3"),
                                            QStringLiteral("links3"),
                                            {{.call = Pages,
                                              .columns = {{.key = QStringLiteral("page"),
                                                           .shorten = C::Shorten::MakeShort,
                                                           .maxChars = 4,
                                                           .tap = C::Tap::Analyse}}}}};
    ListApp h(false, false, table);
    // No list of this table reads the anchor texts, but their call belongs to the same page
    // record, so it is answered as well.
    h.store(Anchors, {});
    h.store(Pages, {{{"page", "saved-domain.com"}}});
    h.settle(600);
    ASSERT_TRUE(h.link(QStringLiteral("save..")));
    const QPointF p = h.centre(QStringLiteral("save.."));
    h.s.tap(p.x(), p.y()); // the analysis discards this page from inside its own link
    h.settle();
    // Had the tap passed on the displayed text, this would read "save..". The loading scene shows
    // that the analysis has really begun.
    EXPECT_EQ(h.app.settings.urlrequested, QStringLiteral("saved-domain.com"));
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
}

TEST(ListPage, ACustomCellIsDrawnWithItsRowAndFields)
{
    // Static, so that the draw function can reach them without capturing anything. For the same
    // reason they are cleared before use, as their contents outlast one run of the test.
    static QStringList seen;
    static std::vector<double> tops;
    static const views::ListPageTable table{
        QStringLiteral("links3"),
        QStringLiteral("links3"),
        {{.call = Pages,
          .columns = {{.key = QStringLiteral("difference"),
                       .cellPlace = {245},
                       .kind = C::Kind::Custom,
                       .draw =
                           [](const views::ListCellContext& c) {
                               seen << QStringLiteral("%1 %2 %3 %4")
                                           .arg(c.row)
                                           .arg(c.value.text(), c.field(QStringLiteral("percent")).text())
                                           .arg(c.x);
                               tops.push_back(c.top);
                           }}},
          .signup = false}}};
    seen.clear();
    tops.clear();
    ListApp h(false, false, table);
    h.store(Anchors, {});
    // The second row has no "difference", so its value reads "-" while the percent from the same
    // row still arrives. Rows are numbered from 1, and 245 is the column's cellPlace handed
    // through.
    h.store(Pages, {{{"difference", 120}, {"percent", 100}}, {{"percent", 50}}});
    h.settle(600);
    EXPECT_EQ(seen, (QStringList{"1 120 100 245", "2 - 50 245"})) << "a missing field reads as the fallback";
    ASSERT_EQ(tops.size(), 2u);
    // `top` moves on by one row height per row, so a custom cell can place its drawing without
    // working out the offset.
    EXPECT_EQ(tops[1] - tops[0], views::ListRowHeight);
    EXPECT_TRUE(h.shown().links.isEmpty()) << "no sign-up row when the section has none";
}

TEST(ListPage, ATimedOutPageShowsOnePlaceholderRowPerList)
{
    ListApp h;
    EXPECT_FALSE(h.page()->filled());
    // 25 s is beyond the loader's 20 s. Nothing was stored, so both lists are filled from their
    // fallbacks.
    h.settle(25000); // the loader gives up on the unanswered page
    ASSERT_TRUE(h.page()->filled());
    const Shown s = h.shown();
    EXPECT_EQ(s.links, (QStringList{"Free signup!", "Free signup!"})) << "a missing value is never a link";
    // The columns with a tap action fall back to "n/a" as plain text without a touch handler. The
    // first list's position, count and share become the three dashes among the figures.
    EXPECT_EQ(s.plain, (QStringList{"Name", "Pos.", "Count", "in %", "n/a", "Page", "n/a"}));
    EXPECT_EQ(s.figures, (QStringList{"-", "-", "-"}));
    EXPECT_EQ(s.badges, 0);
    EXPECT_EQ(s.bands, 2) << "row 1 of each list; the sign-up rows are row 2";
    EXPECT_TRUE(h.shell().isPageFixed(mod::Page::Links3));
}

TEST(ListPage, ComparisonGivesEachDomainItsOwnBlockAndRowCount)
{
    // A visitor's comparison: the first domain gets two rows and one row in the two lists, and the
    // second gets a placeholder in each.
    ListApp h(false, true);
    h.fillBoth(true);
    ASSERT_TRUE(h.page()->filled());
    const Shown s = h.shown();
    // The second domain adds nothing but its sign-up links here, since a placeholder is not a
    // link. That is why "Free signup!" comes twice in a row after each list.
    EXPECT_EQ(s.links,
              (QStringList{"abcdefghij..", "short", "Free signup!", "Free signup!", "www.example...", "Free signup!",
                           "Free signup!"}));
    EXPECT_EQ(
        s.plain,
        (QStringList{"Name", "Pos.", "Count", "in %", "Name", "Pos.", "Count", "in %", "n/a", "Page", "Page", "n/a"}));
    // Two lists with two domains each and every label drawn twice make eight entries.
    EXPECT_EQ(s.domains,
              (QStringList{"first.com", "first.com", "second-domain.com", "second-domain.com", "first.com", "first.com",
                           "second-domain.com", "second-domain.com"}));
    // The second block starts below the first one's sign-up row.
    double firstSignup = 0, secondName = 0;
    // "Name" heads each domain's block of the first list, so its second occurrence marks the top
    // of the second block. The sign-up position is taken once, while firstSignup is still 0, so
    // later sign-up rows do not overwrite it.
    int names = 0;
    walk(h.page()->view(), [&](const platform::DisplayObject* o) {
        if (o->kind() != QLatin1String("text"))
            return;
        auto* t = static_cast<const platform::Text*>(o);
        if (t->text() == QLatin1String("Free signup!") && firstSignup == 0)
            firstSignup = t->contentBounds().bottom();
        if (t->text() == QLatin1String("Name") && ++names == 2)
            secondName = t->contentBounds().top();
    });
    // The distance must be greater than BlockGap alone, measured from the bottom of the sign-up
    // text to the top of the next heading.
    EXPECT_GT(secondName, firstSignup + views::ListPage::BlockGap);
}
