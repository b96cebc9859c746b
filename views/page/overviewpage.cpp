/*
 * Builds the overview pages from an OverviewFields table and completes them once their own record
 * is there. build fills an upper and a lower group in one of three layouts, has them arranged, and
 * then puts indicators over texts that are still empty. Texts and bars made on the way pass
 * through track and rankBar, which note them in m_waiting and m_bars if the table names a record.
 * fill later works through these lists, so a text that bypasses track would stay as it was built.
 */
#include "views/page/overviewpage.h"

#include "views/page/fit.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"

#include <algorithm>

namespace views {

using platform::Group;

// The table is created on the first call and lives until the program ends, which matters because
// OverviewPage keeps only a reference to it. Members are set by position, so a new field belongs
// at the end of the struct unless all three tables change with it. No record is named here, so the
// page counts as ready when it is built.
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
          {QStringLiteral("World Visibility"), QStringLiteral("OrganicVisibilityWorld"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")}}},
    };
    return f;
}

// The last line sets costPerClick, so lineValue never looks at its two empty formats.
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

// Naming a record makes this page wait: its texts and bars are tracked and filled later. The two
// flags at the end switch the trend off and choose the side-by-side form of the single layout. The
// TPS line is the one that gives the second domain a format of its own.
const OverviewFields& links1Fields()
{
    static const OverviewFields f{
        QStringLiteral("links1"),
        QStringLiteral("LINKS RANK"),
        QStringLiteral("LinksRank"),
        QStringLiteral("links"),
        QStringLiteral("BACKLINKS"),
        QStringLiteral("LinksSumBacklinks"),
        168,
        {{{QStringLiteral("TPS"), QStringLiteral("LinksTPS"), QStringLiteral("thousands"), QString(), false,
           QStringLiteral("thousandsK")},
          {QStringLiteral("REFERRING DOMAINS"), QStringLiteral("LinksReferringDomains"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")},
          {QStringLiteral("CLASS C"), QStringLiteral("LinksClassC"), QStringLiteral("thousands"),
           QStringLiteral("thousandsK")}}},
        QStringLiteral("links1"),
        QStringLiteral("data/img/links.png"),
        QStringLiteral("thousandsK"),
        QStringLiteral("thousandsK"),
        false,
        true,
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
    // These are subtracted from the offsets above on a tall screen only. In the single layout the
    // rank heading moves from 0 to -37 but the visibility figure just from 166 to 159, so the
    // column spreads upwards instead of moving as a block.
    double liftRankHeading, liftRankFigure, liftBar, liftVisibilityHeading, liftVisibilityFigure;
};

constexpr ColumnMetrics kSingle{22, 1, false, 0, 38, 88, 128, 166, 37, 28, 20, 16, 7};
constexpr ColumnMetrics kComparison{20, 0.3, true, 10, 34, 55, 76, 99, 37, 28, 18, 11, 2};

// Comparison: the picture and the domains row rise by this much on a tall screen.
constexpr double kLiftTop = 28;

// The single layout with the figures side by side: column centres, the headings' distance
// below the picture's top, the figure and the bar below the headings, and the lift after
// the arrangement.
constexpr double kSideLeft = 80, kSideRight = platform::Stage::ContentWidth - 84;
constexpr double kSideHeadings = 152, kSideHeadingsTall = 15, kSideHeadingsAndroid = 10;
constexpr double kSideFigure = 38, kSideBar = 72, kSideLift = 24.5;
constexpr double kRankBarScale = 0.3;

} // namespace

// The fields are held by reference, so the table passed in must outlive the page.
OverviewPage::OverviewPage(mod::App& app, const OverviewFields& fields, bool comparison)
    : AnalysisPage(app, {fields.page, PageKind::Overview, comparison, fields.record})
    , m_fields(fields)
{
}

// A cost line is settled first and ignores the formats. Otherwise the layout picks the format, and
// the second domain's own format replaces it only in comparison.
QString OverviewPage::lineValue(const OverviewLine& line, bool second) const
{
    if (line.costPerClick)
        return mod::format::oneDecimal(platform::Value(get(line.call, QString(), second)));
    QString format = comparison() ? line.comparisonFormat : line.singleFormat;
    // The optional tells "no format of its own" apart from a format that is set but empty.
    if (comparison() && second && line.secondComparisonFormat)
        format = *line.secondComparisonFormat;
    return get(line.call, format, second);
}

// A failed record counts as ready too, so the page shows whatever the data gives instead of
// waiting on.
bool OverviewPage::ready() const
{
    return m_fields.record.isEmpty() || data().isLoaded(m_fields.record) || data().hasError(m_fields.record);
}

void OverviewPage::build()
{
    auto* upper = new Group(view());
    auto* lower = new Group(view());
    platform::setAccessible(upper,
                            comparison() ? platform::AccessibleRole::Columns : platform::AccessibleRole::Automatic);
    if (comparison())
        buildComparison(upper, lower);
    else if (m_fields.sideBySide)
        buildSideBySide(upper, lower);
    else
        buildSingle(upper, lower);
    // Both groups must be filled by now, since their heights affect where they are placed.
    arrangeOverview(upper, lower);
    // The lift is relative to the position the arrangement has just given, so it cannot come
    // earlier.
    if (m_fields.sideBySide && !comparison())
        upper->setY(upper->y() - kSideLift);
    indicators();
}

// Meant to run once ready() holds: rankBar asks it again and would otherwise build another empty
// bar. The stored functions read the data now, not when the page was built.
void OverviewPage::fill()
{
    for (const Waiting& w : m_waiting)
        if (w.text)
            w.text->setText(w.value());
    // The widths measured while building were those of empty texts, so the lines are fitted again
    // with their real values.
    fitLowerValues();
    // A bar cannot change its rank: a new one takes the old one's place.
    std::vector<Bar> waiting;
    // rankBar adds each new bar to m_bars. Looping over that vector directly would grow it during
    // the loop and invalidate the iterators, so the old entries are moved out first.
    waiting.swap(m_bars);
    for (const Bar& b : waiting) {
        if (!b.bar)
            continue;
        // The new bar is made before the old one goes, because scale, place and parent are read
        // from the old one. The x scale is enough, as rankBar scales both axes alike.
        rankBar(b.second, b.bar->xScale(), b.bar->x(), b.bar->y(), b.bar->parentGroup());
        b.bar->removeSelf();
    }
}

// Without a record nothing is noted, which leaves fill and indicators with no texts to handle. The
// text is held by a QPointer, so one destroyed in the meantime reads as null and is skipped.
platform::Text* OverviewPage::track(platform::Text* text, std::function<QString()> value, const QString& align,
                                    int style)
{
    if (!m_fields.record.isEmpty())
        m_waiting.push_back({text, std::move(value), align, style});
    return text;
}

platform::Text* OverviewPage::headline(const QString& call, const QString& format, bool second, double size, double x,
                                       double y, Group* parent)
{
    // Call and format are captured by value because the function may run long after the caller's
    // strings are gone.
    auto value = [this, call, format, second] { return get(call, format, second); };
    return track(figure(ready() ? value() : QString(), size, x, y, parent), value, QString(), 1);
}

Group* OverviewPage::rankBar(bool second, double scale, double x, double y, Group* parent)
{
    // The bar takes the rank as delivered; anything that is not a positive number leaves
    // it empty.
    const mod::CallRecord* rank = ready() ? data().callRecord(m_fields.rankCall, second) : nullptr;
    Group* bar = gui().addRank(rank ? rank->value : platform::Value(), m_fields.rankKind);
    parent->insert(bar);
    bar->setScale(scale, scale);
    bar->setPosition(x, y);
    if (!m_fields.record.isEmpty())
        m_bars.push_back({bar, second});
    return bar;
}

void OverviewPage::indicators()
{
    for (const Waiting& w : m_waiting) {
        // A text can already hold its value if the record was loaded before the page was built; it
        // then needs no indicator.
        if (!w.text || !w.text->text().isEmpty())
            continue;
        platform::Sprite* indicator = gui().loadingIndicator(w.text, w.align, w.style);
        // Sharing the text's parent keeps the indicator in the same coordinates, including any
        // shift of that group.
        w.text->parentGroup()->insert(indicator);
        keepIndicator(indicator);
    }
}

void OverviewPage::lowerLines(Group* lower)
{
    for (int i = 0; i < 3; ++i) {
        // The two functions below keep a reference to this table entry, not a copy, which relies
        // on the table outliving the page.
        const OverviewLine& line = m_fields.lines[size_t(i)];
        auto first = [this, &line] { return lineValue(line, false); };
        auto second = [this, &line] { return lineValue(line, true); };
        const LowerTexts t = lowerLine(lower, i, line.label, ready() ? first() : QString(),
                                       comparison() && ready() ? second() : QString());
        // Single: the value ends 30 points from the right; comparison: the first domain's
        // begins 30 from the left and the second's ends 30 from the right.
        track(t.value, first, comparison() ? QStringLiteral("left") : QStringLiteral("right"), 2);
        if (t.value2)
            track(t.value2, second, QStringLiteral("right"), 2);
        // Noted even when there is no record to wait for, since the fitting below needs the texts
        // on every page.
        m_lower.push_back({t.label, t.value, t.value2});
    }
    fitLowerValues();
}

void OverviewPage::fitLowerValues()
{
    // A long figure beside a long label ("REFERRING DOMAINS") would run into it: the line
    // shrinks as a whole, each text towards its own side, until a gap remains.
    constexpr double gap = 10;
    // On the 320-point width this is 260. A single line may then take 250 for label and value
    // together; in comparison each half may take 120.
    const double room = platform::Stage::ContentWidth - 60;
    for (const LowerLine& l : m_lower) {
        if (!l.label || !l.value)
            continue;
        const double label = l.label->width();
        const std::initializer_list<platform::Text*> line{l.label.data(), l.value.data(), l.value2.data()};
        if (comparison()) {
            // The label reaches half its width to each side, and the wider value decides for both.
            // With a label of 100, a value of 60 needs 110 and fits, while one of 80 needs 130 and
            // shrinks the line.
            const double widest = std::max(l.value->width(), l.value2 ? l.value2->width() : 0.0);
            shrinkToFit(line, label / 2 + widest, room / 2 - gap);
        } else {
            shrinkToFit(line, label + l.value->width(), room - gap);
        }
    }
}

double OverviewPage::column(Group* upper, double x, double top, bool second)
{
    const ColumnMetrics& m = comparison() ? kComparison : kSingle;
    const double figureSize = comparison() ? layout().FontSize_Title_Comparison : layout().FontSize_Title;
    const bool isTall = tall();
    // For example, the rank figure of a single column with top 0 stands at 38, or at 38 - 28 = 10
    // on a tall screen.
    const auto at = [&](double offset, double lift) { return top + offset - (isTall ? lift : 0); };

    engraved(m_fields.rankHeading, m.headingSize, x, at(m.rankHeading, m.liftRankHeading), upper);
    headline(m_fields.rankCall, m_fields.rankFormat, second, figureSize, x, at(m.rankFigure, m.liftRankFigure), upper);
    rankBar(second, m.barScale, x, at(m.bar, m.liftBar), upper);

    engraved(m_fields.visibilityHeading, m.headingSize, x, at(m.visibilityHeading, m.liftVisibilityHeading), upper);
    // The comparison uses the short thousands form whatever the table says; visibilitySingleFormat
    // applies to the single layouts only.
    platform::Text* visibility = headline(m_fields.visibilityCall,
                                          comparison() ? QStringLiteral("thousandsK") : m_fields.visibilitySingleFormat,
                                          second, figureSize, x, at(m.visibilityFigure, m.liftVisibilityFigure), upper);
    // The text's position is its centre. A figure 100 wide and 40 high at (160, 166) reaches to x
    // 210 and y 186, so its trend would start at x 214.
    const QRectF box(visibility->x() - visibility->width() / 2, visibility->y() - visibility->height() / 2,
                     visibility->width(), visibility->height());
    // The trend starts 4 points after the figure, level with its top.
    if (m_fields.trend)
        gui().addTrend(m_fields.visibilityCall, box.right() + 4, box.top(), upper, second, m.smallTrend);
    return box.bottom();
}

void OverviewPage::buildSingle(Group* upper, Group* lower)
{
    // The column starts at 0 within its group; the arrangement in build places the group as a
    // whole. The returned bottom is only needed for the comparison's divider.
    column(upper, platform::Stage::ContentWidth / 2, 0, false);
    lowerLines(lower);
}

// Heading, figure and bar are placed here directly and not through column, so neither
// ColumnMetrics nor the trend flag has any effect in this layout.
void OverviewPage::buildSideBySide(Group* upper, Group* lower)
{
    auto* image = new platform::Image(m_fields.picture, 316, 209, upper);
    image->setAnchor(0.5, 0);
    image->setPosition(platform::Stage::ContentWidth / 2, 0);
    // The additions are independent: 152 as a rule, 167 on a tall screen, 162 on Android and 177
    // on a tall Android screen. Figures, bar and divider are all placed from this value and move
    // with it.
    const double headings
        = kSideHeadings + (tall() ? kSideHeadingsTall : 0) + (device().android ? kSideHeadingsAndroid : 0);
    const double size = layout().FontSize_Title;
    engraved(m_fields.rankHeading, 22, kSideLeft, headings, upper);
    headline(m_fields.rankCall, m_fields.rankFormat, false, size, kSideLeft, headings + kSideFigure, upper);
    rankBar(false, kRankBarScale, kSideLeft, headings + kSideBar, upper);
    engraved(m_fields.visibilityHeading, 22, kSideRight, headings, upper);
    headline(m_fields.visibilityCall, m_fields.visibilitySingleFormat, false, size, kSideRight, headings + kSideFigure,
             upper);
    auto* divider = new platform::Image(QStringLiteral("data/img/division2.png"), 2, 90, upper);
    divider->setAlpha(0.1);
    divider->setAnchor(0.5, 0);
    divider->setPosition(platform::Stage::ContentWidth / 2, headings - 10);
    lowerLines(lower);
}

void OverviewPage::buildComparison(Group* upper, Group* lower)
{
    // Only what comparisonTop adds is lifted. The loop has to run before the divider and the
    // columns join the group, as the columns bring their own lifts and would otherwise rise twice.
    const int before = upper->numChildren();
    const double top = comparisonTop(upper, m_fields.picture);
    if (tall()) {
        for (int i = before; i < upper->numChildren(); ++i)
            upper->child(i)->setY(upper->child(i)->y() - kLiftTop);
    }
    platform::Image* divider = columnDivider(upper, top);
    // The height must be final before the divider is placed below, because its y is worked out
    // from it.
    if (tall())
        divider->setSize(2, m_fields.tallDivider);
    double figuresBottom = top;
    // The column that reaches lower decides where the divider ends.
    for (bool second : {false, true})
        figuresBottom = std::max(figuresBottom, column(upper, columnX(second), top, second));
    // The line ends with the figures and reaches up between the domain labels: hanging down
    // from the columns' top it ran into the divider above the lower lines and made the upper
    // group so tall that centring pushed the picture under the header.
    divider->setY(figuresBottom - divider->height());
    lowerLines(lower);
}

} // namespace views
