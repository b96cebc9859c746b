/*
 * Turns the graph's prepared weeks into headers, rows and a one-sentence summary for a screen
 * reader, and keeps the checked state of the legend's toggles in step with the lines. Rows and
 * summary format their values through the same rounding helper, so the two agree. Graph's part
 * shares m_toggles: addToggle registers a row with its starting state, and speakToggles has to be
 * called after a change for the rows to follow.
 */
#include "mod/graph/spoken.h"

#include "mod/graph/graph.h"
#include "mod/graph/record.h"
#include "platform/services/accessibility.h"

#include <QLocale>

namespace mod::graph {

namespace {

// Up to two decimals, without trailing zeros, never in scientific notation.
QString figure(double v)
{
    QString s = QLocale::c().toString(v, 'f', 2);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // A value such as -0.001 prints as -0.00 and is trimmed to -0, which would be read out as a
    // negative zero.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString went(const QString& what, double from, double to, int weeks)
{
    const QString over = weeks == 1 ? QStringLiteral(" over 1 week") : QStringLiteral(" over %1 weeks").arg(weeks);
    // Compares the rounded texts: 1.001 to 1.004 stayed at 1, rather than rose from 1 to 1.
    if (figure(from) == figure(to))
        return what + QStringLiteral(" stayed at ") + figure(to) + over;
    return what + (to > from ? QStringLiteral(" rose from ") : QStringLiteral(" fell from ")) + figure(from)
        + QStringLiteral(" to ") + figure(to) + over;
}

} // namespace

SpokenTable spokenTable(const Prepared& p, Mode mode, const QString& domain1, const QString& domain2)
{
    SpokenTable t;
    const bool comparison = mode != Mode::Default;
    const QString metric = mode == Mode::Paid ? QStringLiteral("PPC visibility") : QStringLiteral("SEO visibility");
    t.headers = comparison
        ? QStringList{QStringLiteral("Week"), domain1, domain2}
        : QStringList{QStringLiteral("Week"), QStringLiteral("SEO visibility"), QStringLiteral("PPC visibility")};
    for (const Entry& e : p.table)
        t.rows.push_back({detailDate(e.date), figure(e.organic), figure(e.paid)});
    if (p.table.size() < 2)
        return t;
    const Entry &first = p.table.front(), &last = p.table.back();
    // Counts steps, not entries: two rows are one week apart.
    const int weeks = int(p.table.size()) - 1;
    // In a comparison, organic holds the first domain's values and paid the second's, both of one
    // metric.
    if (comparison)
        t.summary = went(metric + QStringLiteral(" of ") + domain1, first.organic, last.organic, weeks)
            + QStringLiteral(", of ") + domain2 + went(QString(), first.paid, last.paid, weeks);
    else
        t.summary = went(metric, first.organic, last.organic, weeks) + QStringLiteral(", ")
            + went(QStringLiteral("PPC visibility"), first.paid, last.paid, weeks);
    return t;
}

} // namespace mod::graph

namespace mod {

void Graph::addToggle(platform::DisplayObject* row, Series s)
{
    // Said by the words it shows (the series or domain and its figure).
    platform::setAccessible(row, platform::AccessibleRole::Toggle);
    const Record* r = record(1);
    const bool drawn = r && r->lineLayer[size_t(s)];
    // A series without a line layer counts as shown; 0.4 is also the limit in toggle().
    platform::setAccessibleChecked(row, !drawn || seriesAlpha(1, s) >= 0.4);
    std::erase_if(m_toggles, [](const auto& t) { return !t.first; });
    m_toggles.emplace_back(row, s);
}

void Graph::speakToggles(Series s, bool shown)
{
    for (const auto& [row, series] : m_toggles)
        if (row && series == s)
            platform::setAccessibleChecked(row, shown);
}

} // namespace mod
