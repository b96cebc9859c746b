// The screens as a screen reader finds them, through Qt's accessibility interfaces: what the
// stage's view offers, what each control is called, and that a control's action taps it.
#include "mod/flow/analysisstart.h"
#include "platform/input/textinput.h"
#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"
#include "screens/golden_states.h"
#include "screens/test_home_harness.h"
#include "screens/test_seo1_harness.h"
#include "screens/test_seo3_harness.h"

#include "mod/kit/textfield.h"
#include "platform/automation/dump.h"
#include "views/home/home.h"
#include "views/lists/bookmarks.h"

#include <QAccessible>
#include <QGraphicsView>
#include <gtest/gtest.h>

namespace {

// What one reading of the tree found. Role, name and actionable are copies from that moment, while
// iface is live: its state, asked later, shows what a press has changed. Qt owns the interface, so
// it is not deleted here.
struct Found {
    QAccessibleInterface* iface;
    QAccessible::Role role;
    QString name;
    bool actionable;
};

// Goes depth first and lists a parent before its children, so an alert or dialog precedes what it
// holds. The interface passed in is not listed itself.
void walk(QAccessibleInterface* iface, std::vector<Found>& out, int depth = 0)
{
    // An interface that turns up among its own descendants would recurse without end; the limit
    // makes that a failure with a message.
    ASSERT_LT(depth, 10) << "the tree holds itself";
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        if (!c)
            continue;
        const auto* actions = c->actionInterface();
        // An interface may have no action interface at all, or one that offers no action; neither
        // counts as a control.
        out.push_back({c, c->role(), c->text(QAccessible::Name), actions && !actions->actionNames().isEmpty()});
        walk(c, out, depth + 1);
    }
}

// A snapshot: after a press that changes the screen the tree has to be read again. The null check
// is an EXPECT followed by an if, because ASSERT cannot be used in a function that returns a
// value.
std::vector<Found> readerTree(HomeHarness& h)
{
    std::vector<Found> out;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(h.app.runtime.stage->view());
    EXPECT_TRUE(root);
    if (root)
        walk(root, out);
    return out;
}

// Points into tree, which must outlive the result and stay unchanged. Texts of the same name are
// passed over because they offer no action; with no match the result is null.
Found* control(std::vector<Found>& tree, const QString& name)
{
    for (Found& f : tree)
        if (f.actionable && f.name == name)
            return &f;
    return nullptr;
}

// Every control has a role and a name, and no two controls share one.
void expectControlsNamed(HomeHarness& h, int least = 4)
{
    // Cells and sign-up links are excused only from the check for duplicates: they still count as
    // controls and need a role and a name.
    auto tree = readerTree(h);
    QStringList names;
    int controls = 0;
    for (const Found& f : tree) {
        if (!f.actionable)
            continue;
        ++controls;
        EXPECT_NE(f.role, QAccessible::NoRole) << f.name.toStdString();
        EXPECT_FALSE(f.name.isEmpty()) << "an unnamed control of role " << f.role << " at " << f.iface->rect().x()
                                       << "," << f.iface->rect().y();
        // A row that acts does so from each of its cells; every list's sign-up link signs up.
        if (f.role == QAccessible::Cell || f.name == QLatin1String("Free signup!"))
            continue;
        EXPECT_FALSE(names.contains(f.name)) << "two controls called " << f.name.toStdString();
        names << f.name;
    }
    // Without a least number, a screen that offered no controls would pass, as the loop would have
    // nothing to check.
    EXPECT_GE(controls, least);
}

void analyse(HomeHarness& h, bool comparison)
{
    h.step(3000);
    if (comparison)
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"), QStringLiteral("other.org"));
    else
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    h.step(300);
    // Both domains get the same figures here, since the tests that use this look at names, roles
    // and order and not at which column a value stands in.
    answerCalls(h.app, h.shell, typicalAnswers(), typicalAnswers());
    ASSERT_TRUE(
        h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 3000));
    h.step(2000);
}

// A table read through Qt's table interfaces holds what the reader's tree holds: the headings,
// then every row's cells, each knowing its row, column and table.
void expectQtTable(QAccessibleInterface* iface, const platform::AccessibleNode& table)
{
    QAccessibleTableInterface* t = iface->tableInterface();
    ASSERT_TRUE(t);
    // Has to be fatal: the loop below runs to Qt's row count and uses it as an index into
    // table.children.
    ASSERT_EQ(t->rowCount(), int(table.children.size()));
    // Qt may report more columns than there are headings, but not fewer, or the descriptions below
    // would be asked for columns that do not exist.
    ASSERT_GE(t->columnCount(), int(table.cells.size()));
    for (int c = 0; c < int(table.cells.size()); ++c)
        EXPECT_EQ(t->columnDescription(c), table.cells[c]);
    for (int r = 0; r < t->rowCount(); ++r) {
        const QStringList& cells = table.children[size_t(r)].cells;
        for (int c = 0; c < int(cells.size()); ++c) {
            QAccessibleInterface* cell = t->cellAt(r, c);
            ASSERT_TRUE(cell) << r << "," << c;
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            // The name Qt gives has its white space trimmed and each run of it made one space, so
            // a cell broken over two lines as "a", line break, "b" is expected as "a b".
            EXPECT_EQ(cell->text(QAccessible::Name), cells[c].simplified());
            QAccessibleTableCellInterface* ci = cell->tableCellInterface();
            ASSERT_TRUE(ci);
            EXPECT_EQ(ci->rowIndex(), r);
            EXPECT_EQ(ci->columnIndex(), c);
            // Compared as pointers: the cell has to lead back to this very interface, not to a
            // second one for the same table.
            EXPECT_EQ(ci->table(), iface);
            EXPECT_EQ(cell->parent(), iface);
            // indexOfChild gives -1 for a stranger, so this checks the way down from the table as
            // the line above checks the way up.
            EXPECT_GE(iface->indexOfChild(cell), 0);
        }
    }
}

// Depth first, a node before its children, and the first match wins. The result points into nodes,
// so callers keep the tree in a variable of their own for as long as they use it; null means no
// match.
const platform::AccessibleNode* findIn(const std::vector<platform::AccessibleNode>& nodes,
                                       const std::function<bool(const platform::AccessibleNode&)>& match)
{
    for (const platform::AccessibleNode& n : nodes) {
        if (match(n))
            return &n;
        if (const platform::AccessibleNode* c = findIn(n.children, match))
            return c;
    }
    return nullptr;
}

// Collects tables at every depth, an outer one before those inside it. The pointers lead into
// nodes and are good only as long as that vector lives.
std::vector<const platform::AccessibleNode*> tablesIn(const std::vector<platform::AccessibleNode>& nodes)
{
    std::vector<const platform::AccessibleNode*> out;
    for (const platform::AccessibleNode& n : nodes) {
        if (n.role == QLatin1String("table"))
            out.push_back(&n);
        for (const platform::AccessibleNode* t : tablesIn(n.children))
            out.push_back(t);
    }
    return out;
}

// The texts drawn on the stage, in sight or scrolled out of it.
void drawnTexts(const platform::DisplayObject* o, QStringList& out)
{
    // A hidden group takes everything in it out of the list. Being scrolled away is not being
    // hidden, so rows below the screen are still collected.
    if (!o->isVisible())
        return;
    if (auto* t = qobject_cast<const platform::Text*>(o))
        out << t->text();
    if (auto* g = qobject_cast<const platform::Group*>(o))
        for (int i = 0; i < g->numChildren(); ++i)
            drawnTexts(g->child(i), out);
}

// The action must be on offer before it is done, so a missing one fails with its name and not
// later through some effect that did not come. The clock is not moved here: callers step it to let
// the result show.
void press(QAccessibleInterface* iface, const QString& action = QAccessibleActionInterface::pressAction())
{
    ASSERT_TRUE(iface && iface->actionInterface());
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action)) << action.toStdString();
    iface->actionInterface()->doAction(action);
}

// The control called closer in the one dialog, called name, that the tree holds.
QAccessibleInterface* closeOfDialog(std::vector<Found>& tree, const QString& name, const QString& closer)
{
    // Only the first dialog in the tree is looked at, and the closer must be its direct child. A
    // button of that name elsewhere on the screen does not count; each miss gives null.
    const auto dialog
        = std::find_if(tree.begin(), tree.end(), [](const Found& f) { return f.role == QAccessible::Dialog; });
    if (dialog == tree.end() || dialog->name != name)
        return nullptr;
    Found* close = control(tree, closer);
    return close && close->iface->parent() == dialog->iface ? close->iface : nullptr;
}

// The Qt interface of the cell in row r (from 0), column c, of the table called name.
QAccessibleInterface* cellOf(const platform::Stage& stage, const QString& name, int r, int c = 0)
{
    // The nodes end with this function, but the cell returned is Qt's and stays usable. Row 0 is
    // the first row of data, since the headings are not rows; a null result means no such table or
    // no such cell.
    const auto nodes = platform::accessibleTree(stage);
    const platform::AccessibleNode* table
        = findIn(nodes, [&](const auto& n) { return n.role == QLatin1String("table") && n.name == name; });
    if (!table)
        return nullptr;
    // A table node carries either an item or an object, and Qt is asked for the interface of
    // whichever is set.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table->item ? table->item : table->object);
    return iface && iface->tableInterface() ? iface->tableInterface()->cellAt(r, c) : nullptr;
}

} // namespace

TEST(Accessibility, HomeReadsItsTextsFieldsAndNamedControlsAndGoStartsTheAnalysis)
{
    HomeHarness h;
    h.step(3000);
    expectControlsNamed(h);
    auto tree = readerTree(h);
    ASSERT_TRUE(control(tree, QStringLiteral("GO")));
    EXPECT_EQ(control(tree, QStringLiteral("GO"))->role, QAccessible::Button);
    const auto field
        = std::find_if(tree.begin(), tree.end(), [](const Found& f) { return f.role == QAccessible::EditableText; });
    ASSERT_NE(field, tree.end()) << "the domain field";
    EXPECT_FALSE(field->name.isEmpty());
    EXPECT_TRUE(
        std::any_of(tree.begin(), tree.end(), [](const Found& f) { return f.role == QAccessible::StaticText; }));

    // The mode is a switch: pressed, it turns on and the two fields of a comparison show.
    Found* mode = control(tree, QStringLiteral("Compare two domains"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->role, QAccessible::CheckBox);
    // Asked of the live interface before and after each press, so the same pointer shows the
    // switch turning on and off again. The settings are checked as well, because a changed look
    // alone would not change the mode.
    EXPECT_FALSE(mode->iface->state().checked);
    mode->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    h.step(100);
    EXPECT_TRUE(mode->iface->state().checked);
    EXPECT_TRUE(h.app.settings.comparisonMode);
    mode->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    h.step(100);
    EXPECT_FALSE(mode->iface->state().checked);

    // The mode was switched back above, so the single domain field is the one in use when the text
    // is typed and GO is pressed.
    platform::TextField* seo = platform::TextField::find(QStringLiteral("seo"));
    ASSERT_TRUE(seo);
    seo->simulateTyping(QStringLiteral("example.com"));
    control(tree, QStringLiteral("GO"))->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    h.step(500);
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
}

TEST(Accessibility, SeoOverviewNamesEveryControlInBothModesAndTheArrowTurnsThePage)
{
    for (const bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison" : "single");
        HomeHarness h;
        analyse(h, comparison);
        expectControlsNamed(h);
        auto tree = readerTree(h);
        for (const char* name : {"Next page", "Help", "Site menu"})
            EXPECT_TRUE(control(tree, QLatin1String(name))) << name;
        // The figures are read as shown, in order from the top.
        const auto nodes = platform::accessibleTree(*h.app.runtime.stage);
        ASSERT_FALSE(nodes.empty());
        // Compares each node's bottom with the top of the one before, which lets neighbours on a
        // line overlap and fails only when a node lies wholly above its predecessor. After a node
        // with its top at 100, one from 40 to 110 passes and one from 40 to 90 fails. The loop
        // starts at 1 because each step looks back.
        for (size_t i = 1; i < nodes.size(); ++i)
            EXPECT_LE(nodes[i - 1].bounds.top(), nodes[i].bounds.bottom()) << nodes[i].name.toStdString();

        Found* next = control(tree, QStringLiteral("Next page"));
        ASSERT_TRUE(next);
        next->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        h.step(2000);
        EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("seo2"));
        const QStringList said = platform::announcements(*h.app.runtime.stage);
        ASSERT_GE(said.size(), 2);
        // Looks at the last two announcements only: of five, mid(3) gives the fourth and fifth.
        // Anything announced between the two pages, or after the second, would fail here.
        EXPECT_EQ(said.mid(said.size() - 2), (QStringList{"SEO 1/4", "SEO 2/4"})) << "the pages as they came";
        EXPECT_TRUE(said.contains(comparison ? "Comparing example.com and other.org" : "Analysing example.com"))
            << said.join(" | ").toStdString();
    }
}

TEST(Accessibility, TheGraphReadsAsItsSummaryAndTheTableOfItsPreparedWeeks)
{
    for (const bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison" : "single");
        HistoryHarness h;
        h.open(comparison);
        // The first series climbs by 0.01 a point and ends at 1.2 + 0.01 * 15 = 1.35, the second
        // stays at 3. These shapes are what the summaries below put into words as "rose from", "to
        // 1.35" and "stayed at 3".
        h.arrive(historyAnswers(16, [](int i) { return 1.2 + 0.01 * i; }), historyAnswers(16, [](int) { return 3.0; }));
        const auto nodes = platform::accessibleTree(*h.app.runtime.stage);
        const auto table
            = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.role == QLatin1String("table"); });
        ASSERT_NE(table, nodes.end());
        // The expected values come from the data the graph itself has prepared and not from the
        // answers, so the test does not repeat how the weeks are worked out.
        const mod::graph::Prepared& data = h.graph().record(1)->data;
        ASSERT_EQ(table->children.size(), data.table.size());
        for (size_t i = 0; i < data.table.size(); ++i) {
            const QStringList& cells = table->children[i].cells;
            ASSERT_EQ(cells.size(), 3);
            // The table gives two decimals, so the exact value is rounded the same way before
            // comparing: 1.2345 becomes 123.45, then 123, then 1.23. The cells are text and are
            // turned back into numbers first.
            EXPECT_EQ(cells[1].toDouble(), std::round(data.table[i].organic * 100) / 100);
            EXPECT_EQ(cells[2].toDouble(), std::round(data.table[i].paid * 100) / 100);
        }
        // Counts the spans between the points and not the points: a table of 16 rows is read as 15
        // weeks.
        const QString weeks = QString::number(data.table.size() - 1);
        if (comparison) {
            EXPECT_EQ(table->cells, (QStringList{"Week", "first.com", "second.com"}));
            EXPECT_TRUE(table->name.startsWith("SEO visibility of first.com rose from ")) << table->name.toStdString();
            EXPECT_TRUE(table->name.endsWith(", of second.com stayed at 3 over " + weeks + " weeks"))
                << table->name.toStdString();
        } else {
            EXPECT_TRUE(table->name.startsWith("SEO visibility rose from ")) << table->name.toStdString();
            EXPECT_TRUE(table->name.contains("to 1.35 over " + weeks + " weeks")) << table->name.toStdString();
        }
        // The table is reached through Qt's table interfaces as well, cell by cell.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table->object);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::Table);
        expectQtTable(iface, *table);
    }
}

TEST(Accessibility, AFailedAnalysisAnnouncesItsErrorText)
{
    HomeHarness h;
    h.step(3000);
    mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    // The requests have to be open for failAll to reach them, so the clock moves between the start
    // and the failure.
    h.step(300);
    h.failAll();
    h.step(1000);
    const QStringList said = platform::announcements(*h.app.runtime.stage);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("Error: ")) << said.join(" | ").toStdString();
    // "Error: " alone has 7 characters, so more than 10 asks for at least four characters of
    // actual message behind it.
    EXPECT_GT(said.last().size(), 10);
}

TEST(Accessibility, EveryScreenNamesEachOfItsControlsOnceAndReadsItsListsAsTables)
{
    // Each state gets a new harness on each device, so nothing one screen leaves behind reaches
    // the next. The trace names both, as every check below is shared by all of them.
    for (const char* device : {"iphone5", "android-xxhdpi"})
        for (const golden::State& s : golden::states()) {
            SCOPED_TRACE(std::string(s.name) + " on " + device);
            AccountsHarness h(QLatin1String(device),
                              [&](mod::Settings& st) { st.confirmedPrivacyPolicy = s.policyAccepted; });
            s.drive(h);
            // The loading screen offers little more than its tab bar.
            expectControlsNamed(h, 1);
            const platform::Stage& stage = *h.app.runtime.stage;
            const auto nodes = platform::accessibleTree(stage);
            // Gathered once for the whole screen. A cell is looked for anywhere among the drawn
            // words, not at its own place.
            QStringList drawn;
            drawnTexts(stage.root(), drawn);
            for (const platform::AccessibleNode* table : tablesIn(nodes)) {
                SCOPED_TRACE(table->name.toStdString());
                EXPECT_FALSE(table->name.isEmpty());
                QAccessibleInterface* iface
                    = QAccessible::queryAccessibleInterface(table->item ? table->item : table->object);
                ASSERT_TRUE(iface);
                expectQtTable(iface, *table);
                // Without an item there are no drawn rows to compare with, and the checks through
                // Qt above are all that apply.
                if (!table->item)
                    continue; // a graph: its table is its data, not its texts
                // A column may have no heading, and an empty text is then right and has nothing
                // drawn to match.
                for (const QString& heading : table->cells)
                    EXPECT_TRUE(heading.isEmpty() || drawn.contains(heading)) << heading.toStdString();
                // Each cell says the words drawn for it (a link its words without its icon).
                for (const platform::AccessibleNode& row : table->children)
                    for (const QString& cell : row.cells)
                        EXPECT_TRUE(drawn.contains(cell) || drawn.join(' ').contains(cell)) << cell.toStdString();
            }
        }
}

TEST(Accessibility, ListPagesReadTheirRowsCellByCellAndALinkRowPressesItsLink)
{
    AccountsHarness h;
    // Three turns from seo1 end on seo4, the page with the rankings and the competitors.
    golden::listPage(h, false, 3);
    const platform::Stage& stage = *h.app.runtime.stage;
    const auto nodes = platform::accessibleTree(stage);
    const platform::AccessibleNode* rankings
        = findIn(nodes, [](const auto& n) { return n.role == QLatin1String("table") && n.name == "Rankings"; });
    ASSERT_TRUE(rankings);
    EXPECT_EQ(rankings->cells, (QStringList{"Keyword", "Pos.", "Search vol.", "CPC"}));
    ASSERT_EQ(rankings->children.size(), 5u);
    // The first row of listAnswers as the page formats it: the keyword cut after 20 characters,
    // 3796610 grouped with points, 0.74 with its currency sign behind.
    EXPECT_EQ(rankings->children[0].cells, (QStringList{"running shoes for me..", "100", "3.796.610", "0.74$"}));
    // A row's name is its first cell, then each further cell with its heading in front, so a
    // reader that takes the row as a whole still hears what each figure means.
    EXPECT_EQ(rankings->children[0].name, "running shoes for me.., Pos. 100, Search vol. 3.796.610, CPC 0.74$");
    EXPECT_TRUE(rankings->children[0].actions.isEmpty()) << "a keyword is no link";
    // The headings and cells are read in the table only.
    EXPECT_FALSE(findIn(nodes, [](const auto& n) { return n.role == QLatin1String("text") && n.name == "Keyword"; }));

    // A competitor's row puts its domain into the home screen's input, as a tap on it does.
    QAccessibleInterface* cell = cellOf(stage, QStringLiteral("Competitors"), 0, 1);
    ASSERT_TRUE(cell);
    // Read before the press, because the press leaves the page. The domain comes from column 0
    // while column 1 is pressed, which shows that the whole row acts and not just the cell with
    // the link.
    const QString domain = cellOf(stage, QStringLiteral("Competitors"), 0, 0)->text(QAccessible::Name);
    EXPECT_FALSE(domain.isEmpty());
    press(cell);
    h.step(1500);
    auto* home = dynamic_cast<views::Home*>(h.sceneNamed(QStringLiteral("home")));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->seoField()->text(), domain);
}

TEST(Accessibility, WhatLiesScrolledOutOfSightIsScrolledInAndTappedByItsPress)
{
    {
        // The first start's policy: its accept button stands under the text.
        AccountsHarness h(QStringLiteral("iphone5"), [](mod::Settings& st) { st.confirmedPrivacyPolicy = false; });
        h.step(1000);
        auto tree = readerTree(h);
        Found* agree = control(tree, QStringLiteral("I agree"));
        ASSERT_TRUE(agree);
        // Makes sure the button really is out of sight; if the text fitted the screen, the press
        // below would prove nothing about scrolling.
        EXPECT_TRUE(agree->iface->state().offscreen);
        press(agree->iface);
        h.step(1000);
        EXPECT_TRUE(h.app.settings.confirmedPrivacyPolicy);
        EXPECT_FALSE(golden::policy(h));
    }
    // A second app, since the first one started with the policy unaccepted.
    AccountsHarness h;
    golden::winnerLoser(h);
    const platform::Stage& stage = *h.app.runtime.stage;
    const auto nodes = platform::accessibleTree(stage);
    const platform::AccessibleNode* losers
        = findIn(nodes, [](const auto& n) { return n.role == QLatin1String("table") && n.name == "Losers"; });
    ASSERT_TRUE(losers);
    ASSERT_EQ(losers->children.size(), 4u);
    const platform::AccessibleNode& last = losers->children.back();
    // A condition on the fixture and not on the app: with a taller device or fewer rows this row
    // would be in sight and the press would not have to scroll.
    ASSERT_TRUE(last.states.contains(QLatin1String("offscreen"))) << "the fixture's last row lies below the screen";
    EXPECT_EQ(last.actions, QStringList{"press"});
    // Row 3 is the fourth and last, and column 1 holds the host, which winnersLosers names
    // host3.com for i = 3.
    QAccessibleInterface* cell = cellOf(stage, QStringLiteral("Losers"), 3, 1);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->state().offscreen);
    EXPECT_EQ(cell->text(QAccessible::Name), "host3.com");
    press(cell);
    h.step(1500);
    // The row's press has left the list for home, taking the host along into the input field.
    EXPECT_FALSE(h.sceneNamed(QStringLiteral("winnerloser")));
    auto* home = dynamic_cast<views::Home*>(h.sceneNamed(QStringLiteral("home")));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->seoField()->text(), "host3.com");
}

TEST(Accessibility, ABookmarkRowAnalysesItsDomainAndItsDeleteActionDeletesIt)
{
    const auto open = [](AccountsHarness& h) {
        // Stored before the first step, so the bookmarks screen finds them when it opens.
        h.app.persistence->saveFavourites(QStringList{"quillon.example", "other.org"});
        h.step(3000);
        mod::flow::showBookmarks(h.app);
        h.step(1000);
    };
    {
        AccountsHarness h;
        open(h);
        QAccessibleInterface* cell = cellOf(*h.app.runtime.stage, QStringLiteral("Bookmarks"), 0);
        ASSERT_TRUE(cell);
        // The whole list is compared, so order counts: the press comes first and then the delete
        // action, which carries the domain in its name to tell the rows apart.
        EXPECT_EQ(cell->actionInterface()->actionNames(),
                  (QStringList{QAccessibleActionInterface::pressAction(), "Delete bookmark quillon.example"}));
        press(cell, QStringLiteral("Delete bookmark quillon.example"));
        h.step(500);
        // Checked in the storage and not on the screen, so a row that merely vanished would not
        // pass.
        EXPECT_EQ(h.app.persistence->loadFavourites(), QStringList{"other.org"});
        // The table follows: the remaining row is the first, and its press analyses it.
        cell = cellOf(*h.app.runtime.stage, QStringLiteral("Bookmarks"), 0);
        // The cell is looked up anew because the one pressed belonged to the deleted row. Row 0 is
        // now other.org, and asking for row 1 gives null.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name), "other.org");
        EXPECT_FALSE(cellOf(*h.app.runtime.stage, QStringLiteral("Bookmarks"), 1));
        press(cell);
        h.step(500);
        EXPECT_EQ(h.scene(), QStringLiteral("loading"));
        // The press has to start the remaining domain and not the deleted one that stood in this
        // row before.
        EXPECT_EQ(h.app.settings.urlrequested, "other.org");
        EXPECT_TRUE(platform::announcements(*h.app.runtime.stage).contains("Analysing other.org"));
    }
}

TEST(Accessibility, TheHelpLayerIsADialogThatItsCloseButtonClosesAsATapDoes)
{
    AccountsHarness h;
    golden::analyse(h, false);
    // Returns a copy of the node, because nodes ends with the lambda and a pointer into it would
    // be left hanging. Called again after each change, it tells whether a dialog shows at that
    // moment.
    const auto dialog = [&] {
        const auto nodes = platform::accessibleTree(*h.app.runtime.stage);
        const platform::AccessibleNode* d
            = findIn(nodes, [](const auto& n) { return n.role == QLatin1String("dialog"); });
        return d ? std::optional<platform::AccessibleNode>(*d) : std::nullopt;
    };
    EXPECT_FALSE(dialog());
    auto tree = readerTree(h);
    press(control(tree, QStringLiteral("Help"))->iface);
    h.step(1000);
    // Confirms that the press opened the help overlay itself before the tree is asked how it
    // reads.
    EXPECT_EQ(h.app.runtime.scenes->overlayName(), QStringLiteral("help"));
    const auto help = dialog();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->name, "Help");
    ASSERT_GE(help->children.size(), 2u);
    EXPECT_TRUE(std::any_of(help->children.begin(), help->children.end(),
                            [](const auto& n) { return n.role == QLatin1String("text") && n.name == "SEO RANK"; }));
    // The help texts mark where words may break; a reader gets the words whole.
    for (const auto& n : help->children)
        EXPECT_FALSE(n.name.contains(QChar(0x00AD))) << n.name.toStdString();
    const auto close = std::find_if(help->children.begin(), help->children.end(),
                                    [](const auto& n) { return n.name == QLatin1String("Close help"); });
    ASSERT_NE(close, help->children.end()) << "the dialog holds its close button";
    EXPECT_EQ(close->role, QStringLiteral("button"));

    // Through Qt: a Dialog named "Help" whose child "Close help" closes it.
    tree = readerTree(h);
    QAccessibleInterface* closer = closeOfDialog(tree, QStringLiteral("Help"), QStringLiteral("Close help"));
    ASSERT_TRUE(closer);
    // The page's own Help button is out of reach while the dialog shows. The dialog of the same
    // name is not found by this, as it offers no action.
    EXPECT_FALSE(control(tree, QStringLiteral("Help")));
    press(closer);
    h.step(1000);
    EXPECT_TRUE(h.app.runtime.scenes->overlayName().isEmpty());
    EXPECT_FALSE(dialog());
    tree = readerTree(h);
    // Once the dialog has closed, the page's controls must be back, or a reader would be left on
    // an empty screen.
    EXPECT_TRUE(control(tree, QStringLiteral("Help")));
}

TEST(Accessibility, AccountOverlaysAreDialogsWithACloseButtonAndAlertsOfferTheirButtons)
{
    AccountsHarness h;
    h.step(3000);
    mod::flow::showLogin(h.app);
    h.step(1000);
    auto tree = readerTree(h);
    QAccessibleInterface* close = closeOfDialog(tree, QStringLiteral("Login"), QStringLiteral("Close"));
    // Found only if the dialog is called "Login" and the button is its direct child, so this one
    // check covers both.
    ASSERT_TRUE(close);
    // Its native fields stand outside the display list; the dialog holds them too.
    const auto nodes = platform::accessibleTree(*h.app.runtime.stage);
    const platform::AccessibleNode* dialog
        = findIn(nodes, [](const auto& n) { return n.role == QLatin1String("dialog"); });
    ASSERT_TRUE(dialog);
    // Counts direct children only: the two fields have to be held by the dialog itself and not lie
    // beside it in the tree.
    EXPECT_EQ(std::count_if(dialog->children.begin(), dialog->children.end(),
                            [](const auto& n) { return n.role == QLatin1String("field"); }),
              2);
    press(close);
    h.step(1000);
    EXPECT_FALSE(h.sceneNamed(QStringLiteral("login")));

    // The phone's alert: all the reader finds while it shows, its buttons answer it.
    int answered = 0;
    // answered starts at 0, which stands for no button, since the buttons are numbered from 1:
    // "No" would give 1 and "Yes" gives 2.
    h.app.runtime.native->showAlert("Exit App", "Are you sure?", {"No", "Yes"}, [&](int b) { answered = b; });
    tree = readerTree(h);
    // The alert, its message and its two buttons make four. The exact count shows that nothing of
    // the screen behind is offered, and the fixed places hold because a parent is listed before
    // its children.
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0].role, QAccessible::AlertMessage);
    EXPECT_EQ(tree[0].name, "Exit App");
    EXPECT_EQ(tree[1].name, "Are you sure?");
    Found* yes = control(tree, QStringLiteral("Yes"));
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->role, QAccessible::Button);
    press(yes->iface);
    EXPECT_EQ(answered, 2);
    // No step is needed between the press and this check: the answer and the closing both come
    // with the press itself.
    EXPECT_FALSE(h.app.runtime.native->alertOpen());
    tree = readerTree(h);
    EXPECT_FALSE(control(tree, QStringLiteral("Yes")));
}

TEST(Accessibility, LegendRowsAreTogglesWhosePressShowsOrHidesTheirSeries)
{
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        AccountsHarness h;
        golden::history(h, false);
        if (landscape) {
            h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
            h.step(500);
        }
        // Reads the tree afresh on each call, so the state is that of the moment, and returns the
        // entry by value because the tree ends with the lambda. Only the start of the name is
        // compared, as more may follow the title. With no match iface is null.
        const auto toggle = [&](const QString& words) -> Found {
            for (const Found& f : readerTree(h))
                if (f.actionable && f.name.startsWith(words))
                    return f;
            return {};
        };
        Found seo = toggle(QStringLiteral("SEO VISIBILITY"));
        ASSERT_TRUE(seo.iface);
        EXPECT_EQ(seo.role, QAccessible::Button);
        EXPECT_TRUE(seo.iface->state().checkable);
        EXPECT_TRUE(seo.iface->state().checked);
        // Both series start shown, which gives the later checks on the untouched one their
        // meaning.
        EXPECT_TRUE(toggle(QStringLiteral("PAID VISIBILITY")).iface->state().checked);
        const auto opacity = [&] {
            const QJsonObject state = h.app.graph->state();
            // The record looked at is the first in portrait and the second in landscape. A missing
            // key would read as 0 here, so the check for 1 before the press also proves that the
            // path leads to a real value.
            return state["records"].toArray()[landscape ? 1 : 0].toObject()["organic"].toObject()["opacity"].toDouble();
        };
        EXPECT_EQ(opacity(), 1);
        press(seo.iface);
        // Gives the series time to fade, so that the opacity is read at its end value and not on
        // the way.
        h.step(1500);
        EXPECT_FALSE(toggle(QStringLiteral("SEO VISIBILITY")).iface->state().checked);
        // The other series must stay as it was: a press acts on its own row only.
        EXPECT_TRUE(toggle(QStringLiteral("PAID VISIBILITY")).iface->state().checked);
        EXPECT_EQ(opacity(), 0);
        // The second press undoes the first, so the row is shown to work both ways and not just to
        // hide.
        press(toggle(QStringLiteral("SEO VISIBILITY")).iface);
        h.step(1500);
        EXPECT_TRUE(toggle(QStringLiteral("SEO VISIBILITY")).iface->state().checked);
        EXPECT_EQ(opacity(), 1);
    }
}
