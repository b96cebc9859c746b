// The screens as a screen reader finds them, through Qt's accessibility interfaces: what the
// stage's view offers, what each control is called, and that a control's action taps it.
#include "mod/flow/analysisstart.h"
#include "platform/input/textinput.h"
#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"
#include "screens/test_home_harness.h"
#include "screens/test_seo1_harness.h"
#include "screens/test_seo3_harness.h"

#include <QAccessible>
#include <QGraphicsView>
#include <gtest/gtest.h>

namespace {

struct Found {
    QAccessibleInterface* iface;
    QAccessible::Role role;
    QString name;
    bool actionable;
};

void walk(QAccessibleInterface* iface, std::vector<Found>& out, int depth = 0)
{
    ASSERT_LT(depth, 10) << "the tree holds itself";
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        if (!c)
            continue;
        const auto* actions = c->actionInterface();
        out.push_back({c, c->role(), c->text(QAccessible::Name), actions && !actions->actionNames().isEmpty()});
        walk(c, out, depth + 1);
    }
}

std::vector<Found> readerTree(HomeHarness& h)
{
    std::vector<Found> out;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(h.app.runtime.stage->view());
    EXPECT_TRUE(root);
    if (root)
        walk(root, out);
    return out;
}

Found* control(std::vector<Found>& tree, const QString& name)
{
    for (Found& f : tree)
        if (f.actionable && f.name == name)
            return &f;
    return nullptr;
}

// Every control has a role and a name, and no two controls share one.
void expectControlsNamed(HomeHarness& h)
{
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
        EXPECT_FALSE(names.contains(f.name)) << "two controls called " << f.name.toStdString();
        names << f.name;
    }
    EXPECT_GT(controls, 3);
}

void analyse(HomeHarness& h, bool comparison)
{
    h.step(3000);
    if (comparison)
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"), QStringLiteral("other.org"));
    else
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    h.step(300);
    answerCalls(h.app, h.shell, typicalAnswers(), typicalAnswers());
    ASSERT_TRUE(
        h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 3000));
    h.step(2000);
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
    EXPECT_FALSE(mode->iface->state().checked);
    mode->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    h.step(100);
    EXPECT_TRUE(mode->iface->state().checked);
    EXPECT_TRUE(h.app.settings.comparisonMode);
    mode->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    h.step(100);
    EXPECT_FALSE(mode->iface->state().checked);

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
        for (size_t i = 1; i < nodes.size(); ++i)
            EXPECT_LE(nodes[i - 1].bounds.top(), nodes[i].bounds.bottom()) << nodes[i].name.toStdString();

        Found* next = control(tree, QStringLiteral("Next page"));
        ASSERT_TRUE(next);
        next->iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        h.step(2000);
        EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("seo2"));
        const QStringList said = platform::announcements(*h.app.runtime.stage);
        ASSERT_GE(said.size(), 2);
        EXPECT_EQ(said.mid(said.size() - 2), (QStringList{"SEO 1/4", "SEO 2/4"})) << "the pages as they came";
    }
}

TEST(Accessibility, TheGraphReadsAsItsSummaryAndTheTableOfItsPreparedWeeks)
{
    for (const bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison" : "single");
        HistoryHarness h;
        h.open(comparison);
        h.arrive(historyAnswers(16, [](int i) { return 1.2 + 0.01 * i; }), historyAnswers(16, [](int) { return 3.0; }));
        const auto nodes = platform::accessibleTree(*h.app.runtime.stage);
        const auto table
            = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.role == QLatin1String("table"); });
        ASSERT_NE(table, nodes.end());
        const mod::graph::Prepared& data = h.graph().record(1)->data;
        ASSERT_EQ(table->children.size(), data.table.size());
        for (size_t i = 0; i < data.table.size(); ++i) {
            const QStringList& cells = table->children[i].cells;
            ASSERT_EQ(cells.size(), 3);
            EXPECT_EQ(cells[1].toDouble(), std::round(data.table[i].organic * 100) / 100);
            EXPECT_EQ(cells[2].toDouble(), std::round(data.table[i].paid * 100) / 100);
        }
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
        // The table is reached through Qt's interfaces as well, its rows by their words.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table->object);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::Table);
        ASSERT_EQ(iface->childCount(), int(data.table.size()));
        EXPECT_EQ(iface->child(0)->text(QAccessible::Name), table->children[0].name);
        EXPECT_EQ(iface->child(0)->parent(), iface);
    }
}

TEST(Accessibility, AFailedAnalysisAnnouncesItsErrorText)
{
    HomeHarness h;
    h.step(3000);
    mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    h.step(300);
    h.failAll();
    h.step(1000);
    const QStringList said = platform::announcements(*h.app.runtime.stage);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("Error: ")) << said.join(" | ").toStdString();
    EXPECT_GT(said.last().size(), 10);
}
