#include "overviewpage.h"

#include "mod/app.h"
#include "mod/data.h"
#include "mod/functions_format.h"
#include "mod/gui.h"
#include "platform/stage.h"

#include <algorithm>

namespace views {

using platform::Group;

// Names no record, so ready() is true from the start and nothing is remembered for fill(). The
// table is static because a page keeps a reference to it.
const OverviewFields& seo1Fields()
{
    static const OverviewFields f{
        QStringLiteral("seo1"),
        QStringLiteral("SEO RANK"),
        QStringLiteral("OrganicRank"),
        QStringLiteral("seo"),
        QStringLiteral("SEO VISIBILITY"),
        QStringLiteral("OrganicVisibility"),
        168,
        {{{QStringLiteral("Keywords"), QStringLiteral("OrganicSumKeywords"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")},
          {QStringLiteral("Top 10 Keywords"), QStringLiteral("OrganicSumTop10Keywords"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")},
          {QStringLiteral("World Visibility"), QStringLiteral("OrganicVisibilityWorld"),
           QStringLiteral("thousands"), QStringLiteral("thousandsK")}}},
    };
    return f;
}

// The last line sets costPerClick; its two formats stay empty because lineValue() returns before
// it would read them.
const OverviewFields& seo2Fields()
{
    static const OverviewFields f{
        QStringLiteral("seo2"),
        QStringLiteral("PPC RANK"),
        QStringLiteral("PaidRank"),
        QStringLiteral("ppc"),
        QStringLiteral("PPC VISIBILITY"),
        QStringLiteral("PaidVisibility"),
        162,
        {{{QStringLiteral("Keywords"), QStringLiteral("PaidSumKeywords"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")},
          {QStringLiteral("# 1 KEYWORDS"), QStringLiteral("PaidSumTop1Keywords"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")},
          {QString::fromUtf8("Ø CPC"), QStringLiteral("PaidPerformance"), QString(), QString(), true}}},
    };
    return f;
}

namespace {

// Where one column's pieces stand below its top, and how far each rises on a tall screen,
// where the figures are larger and the group is then centred in more room.
struct ColumnMetrics {
    double headingSize;
    double barScale;
    bool smallTrend;
    double rankHeading, rankFigure, bar, visibilityHeading, visibilityFigure;
    double liftRankHeading, liftRankFigure, liftBar, liftVisibilityHeading, liftVisibilityFigure;
};

// The values follow the order of the struct: five offsets, then their five lifts. In the single
// layout the rank heading and figure stand at 0 and 38, on a tall screen at 0 - 37 = -37 and 38 -
// 28 = 10. The upper pieces rise further than the lower ones, so the gap between these two grows
// from 38 to 47.
constexpr ColumnMetrics kSingle{22, 1, false, 0, 38, 88, 128, 166, 37, 28, 20, 16, 7};
constexpr ColumnMetrics kComparison{20, 0.3, true, 10, 34, 55, 76, 99, 37, 28, 18, 11, 2};

// Comparison: the picture and the domains row rise by this much on a tall screen.
constexpr double kLiftTop = 28;

} // namespace

OverviewPage::OverviewPage(mod::App& app, const OverviewFields& fields, bool comparison)
    : AnalysisPage(app, {fields.page, PageKind::Overview, comparison, QString()})
    , m_fields(fields)
{
}

QString OverviewPage::lineValue(const OverviewLine& line, bool second) const
{
    if (line.costPerClick)
        return mod::functions::cutdecimalplacesround(platform::Value(get(line.call, QString(), second)));
    return get(line.call, comparison() ? line.comparisonFormat : line.singleFormat, second);
}

void OverviewPage::build()
{
    auto* upper = new Group(view());
    auto* lower = new Group(view());
    if (comparison())
        buildComparison(upper, lower);
    else
        buildSingle(upper, lower);
    arrangeOverview(upper, lower);
}

double OverviewPage::column(Group* upper, double x, double top, bool second)
{
    const ColumnMetrics& m = comparison() ? kComparison : kSingle;
    const double figureSize = comparison() ? layout().FontSize_Title_Comparison : layout().FontSize_Title;
    const bool isTall = tall();
    const auto at = [&](double offset, double lift) { return top + offset - (isTall ? lift : 0); };

    engraved(m_fields.rankHeading, m.headingSize, x, at(m.rankHeading, m.liftRankHeading), upper);
    figure(get(m_fields.rankCall, QStringLiteral("thousands"), second), figureSize, x,
           at(m.rankFigure, m.liftRankFigure), upper);

    // The bar takes the rank as delivered; anything that is not a positive number leaves
    // it empty.
    const mod::CallRecord* rank = data().getObj(m_fields.rankCall, second);
    Group* bar = gui().addRank(rank ? rank->value : platform::Value(), m_fields.rankKind);
    upper->insert(bar);
    bar->setScale(m.barScale, m.barScale);
    bar->setPosition(x, at(m.bar, m.liftBar));

    engraved(m_fields.visibilityHeading, m.headingSize, x, at(m.visibilityHeading, m.liftVisibilityHeading),
             upper);
    platform::Text* visibility =
        figure(get(m_fields.visibilityCall, comparison() ? QStringLiteral("thousandsK") : QStringLiteral("thousandsB"),
                   second),
               figureSize, x, at(m.visibilityFigure, m.liftVisibilityFigure), upper);
    // The trend starts 4 points after the figure, level with its top.
    const QRectF box(visibility->x() - visibility->width() / 2, visibility->y() - visibility->height() / 2,
                     visibility->width(), visibility->height());
    gui().addTrend(m_fields.visibilityCall, box.right() + 4, box.top(), upper, second, m.smallTrend);
    return box.bottom();
}

void OverviewPage::buildSingle(Group* upper, Group* lower)
{
    column(upper, platform::Stage::ContentWidth / 2, 0, false);
    for (int i = 0; i < 3; ++i) {
        const OverviewLine& line = m_fields.lines[size_t(i)];
        lowerLine(lower, i, line.label, lineValue(line, false));
    }
}

void OverviewPage::buildComparison(Group* upper, Group* lower)
{
    const int before = upper->numChildren();
    const double top = comparisonTop(upper, QStringLiteral("data/img/comparison.png"));
    if (tall()) {
        for (int i = before; i < upper->numChildren(); ++i)
            upper->child(i)->setY(upper->child(i)->y() - kLiftTop);
    }
    platform::Image* divider = columnDivider(upper, top);
    if (tall())
        divider->setSize(2, m_fields.tallDivider);
    double figuresBottom = top;
    for (bool second : {false, true})
        figuresBottom = std::max(figuresBottom, column(upper, columnX(second), top, second));
    // The line ends with the figures and reaches up between the domain labels: hanging down
    // from the columns' top it ran into the divider above the lower lines and made the upper
    // group so tall that centring pushed the picture under the header.
    divider->setY(figuresBottom - divider->height());
    for (int i = 0; i < 3; ++i) {
        const OverviewLine& line = m_fields.lines[size_t(i)];
        lowerLine(lower, i, line.label, lineValue(line, false), lineValue(line, true));
    }
}

} // namespace views
