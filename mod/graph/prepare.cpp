/*
 * Turns delivered weekly histories into a table of fixed length with its bounds and plot heights,
 * and works out the label texts, label positions and plot dimensions. prepare() gathers the weeks
 * into slots whose values may be absent, cuts or pads them to weeks + 1, replaces gaps with zero,
 * and only then measures bounds and heights. valueLabels() reads the bounds it leaves behind, so
 * it needs a prepared table. The functions share no mutable state and depend on their arguments
 * alone.
 */
#include "mod/graph/prepare.h"

#include "mod/format/format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mod::graph {

namespace {

// Keys compare as text, so padding with this key sorts ahead of any week dated after it.
const QString kPlaceholderKey = QStringLiteral("20110101");
const QString kNotAvailable = QStringLiteral("n/a");

// An empty optional means no value was found, which stays distinct from a real zero until
// prepare() fills the gaps and counts them.
struct Slot {
    QString sortdate, date;
    std::optional<double> organic, paid;
};

// A missing field and one that doesn't read as a number both give an empty result, so callers
// handle a single kind of gap.
std::optional<double> number(const Row& row, const QString& key)
{
    const auto it = row.find(key);
    if (it == row.end() || !it->second.readsAsNumber())
        return std::nullopt;
    return it->second.number();
}

QString key(const Row& row)
{
    const auto it = row.find(QStringLiteral("date"));
    return it == row.end() ? QString() : it->second.text();
}

QString withoutDashes(QString date)
{
    return date.remove(QLatin1Char('-'));
}

// The values of a history by date key without dashes; the first row of a date wins.
std::map<QString, double> byDate(const std::vector<Row>& rows, const QString& field)
{
    // Rows without a readable number are skipped before emplace, so they don't block a later row
    // of the same date.
    std::map<QString, double> out;
    for (const Row& r : rows)
        if (const auto v = number(r, field))
            out.emplace(withoutDashes(key(r)), *v);
    return out;
}

void sortByDate(std::vector<Slot>& t)
{
    // Being stable, the sort keeps rows with equal keys in their delivered order.
    std::stable_sort(t.begin(), t.end(), [](const Slot& a, const Slot& b) { return a.sortdate < b.sortdate; });
}

Bounds boundsOf(const std::vector<Entry>& t, bool organic, bool paid)
{
    Bounds b;
    // The first value used sets both bounds. Starting from the zeros in Bounds would pin the
    // minimum at 0 for a series that runs from 100 to 336.
    bool first = true;
    for (const Entry& e : t) {
        for (const auto& [use, v] : {std::pair{organic, e.organic}, std::pair{paid, e.paid}}) {
            if (!use)
                continue;
            b.max = first ? v : std::max(b.max, v);
            b.min = first ? v : std::min(b.min, v);
            first = false;
        }
    }
    return b;
}

// Height above the plot's bottom; a zero range puts everything on the bottom.
double height(double v, double min, double ratio)
{
    // With values from 100 to 336 on a plot 118 high, the ratio is 2 units per point, so 200 lies
    // at height 50.
    return ratio > 0 ? (v - min) / ratio : 0;
}

QString thousands(double v)
{
    return format::toFormat(QStringLiteral("thousands"), Value(v)).text();
}

QString withoutSeparators(QString date)
{
    return date.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// A third of the range, rounded up: to whole units when the range spans at least three, or
// else to the first decimal place at which the upper-third label still lies below the top
// (rounded up to a whole unit, a range of 0.02 would label its thirds 1 and 2 under a top of
// 0.02).
double labelStep(double range)
{
    if (range <= 0)
        return 0;
    if (range >= 3)
        return std::ceil(range / 3);
    // The unit is the largest power of ten not above a sixth of the range, so rounding up keeps
    // the step below half the range and twice the step below the top. A range of 0.02 gives unit
    // 0.001 and step 0.007, hence an upper third of 0.014.
    const double unit = std::pow(10.0, -std::ceil(-std::log10(range / 6)));
    return std::ceil(range / 3 / unit) * unit;
}

} // namespace

PlotSize plotSize(bool landscape, int weeks, double longSide, double shortSide)
{
    // Portrait ignores both sides. Twelve intervals of 22.7 make 272.4, about the fixed width.
    if (!landscape)
        return {272, 118, weeks > 12 ? 10.9 : 22.7};
    const double width = longSide - 20;
    // The table has weeks + 1 entries and so weeks intervals, which puts the last entry exactly on
    // the right edge.
    return {width, shortSide - 74, width / weeks};
}

Prepared prepare(const Histories& h, Mode mode, int weeks, double graphHeight)
{
    std::vector<Slot> weekList;
    weekList.reserve(h.organic1.size());
    // The weeks are domain 1's organic weeks. The second series joins them by date: joined
    // by position, a second history that starts later would be shifted onto older weeks.
    const std::map<QString, double> second = mode == Mode::Organic ? byDate(h.organic2, QStringLiteral("organic"))
        : mode == Mode::Paid                                       ? byDate(h.paid2, QStringLiteral("paid"))
                                                                   : std::map<QString, double>{};
    const std::map<QString, double> firstPaid
        = mode == Mode::Paid ? byDate(h.paid1, QStringLiteral("paid")) : std::map<QString, double>{};
    for (const Row& r : h.organic1) {
        Slot s;
        s.date = key(r);
        s.sortdate = withoutDashes(s.date);
        const auto find = [&s](const std::map<QString, double>& m) -> std::optional<double> {
            const auto it = m.find(s.sortdate);
            return it == m.end() ? std::nullopt : std::optional<double>(it->second);
        };
        switch (mode) {
        case Mode::Default:
            s.organic = number(r, QStringLiteral("organic"));
            // A week with no paid row at all keeps this zero and is not counted as missing.
            s.paid = 0;
            break;
        case Mode::Organic:
            s.organic = number(r, QStringLiteral("organic"));
            s.paid = find(second);
            break;
        case Mode::Paid:
            s.organic = find(firstPaid);
            s.paid = find(second);
            break;
        }
        weekList.push_back(s);
    }
    if (mode == Mode::Default) {
        // A paid key counts as it arrived: an undashed key finds its week, a dashed one none.
        for (const Row& r : h.paid1) {
            const QString k = key(r);
            const auto v = number(r, QStringLiteral("paid"));
            // An unreadable paid value replaces the zero with an empty one, which later counts as
            // missing. If a date repeats, its last row stands, unlike in byDate().
            for (Slot& s : weekList)
                if (s.sortdate == k)
                    s.paid = v;
        }
    }

    // Sorting has to come before the cut, which drops entries from the front and must remove the
    // oldest weeks.
    sortByDate(weekList);
    const size_t length = size_t(weeks) + 1;
    if (weekList.size() > length)
        weekList.erase(weekList.begin(), weekList.begin() + std::ptrdiff_t(weekList.size() - length));
    // Placeholders carry explicit zeros, so padding a short history doesn't raise the missing
    // count.
    while (weekList.size() < length)
        weekList.push_back({kPlaceholderKey, kNotAvailable, 0.0, 0.0});

    Prepared p;
    // Running after the cut, this counts gaps only in the weeks that are kept.
    for (Slot& s : weekList) {
        for (std::optional<double>* v : {&s.organic, &s.paid}) {
            if (!v->has_value()) {
                *v = 0.0;
                ++p.missing;
            }
        }
    }
    // Placeholders were appended at the end; this second sort moves them to their place by key.
    sortByDate(weekList);

    p.table.reserve(weekList.size());
    for (const Slot& s : weekList)
        p.table.push_back(Entry{s.sortdate, s.date, *s.organic, *s.paid});
    p.combined = boundsOf(p.table, true, true);
    p.organic = boundsOf(p.table, true, false);
    p.paid = boundsOf(p.table, false, true);
    // Equal bounds give a ratio of 0, which height() turns into a flat line on the bottom.
    p.graphRatio = (p.combined.max - p.combined.min) / graphHeight;
    p.graphRatioOrganic = (p.organic.max - p.organic.min) / graphHeight;
    p.graphRatioPaid = (p.paid.max - p.paid.min) / graphHeight;
    for (Entry& e : p.table) {
        e.organicG = height(e.organic, p.combined.min, p.graphRatio);
        e.paidG = height(e.paid, p.combined.min, p.graphRatio);
        e.organicGsingle = height(e.organic, p.organic.min, p.graphRatioOrganic);
        e.paidGsingle = height(e.paid, p.paid.min, p.graphRatioPaid);
    }
    return p;
}

std::array<std::optional<QString>, 4> valueLabels(const Prepared& p, Scale scale)
{
    std::array<std::optional<QString>, 4> out;
    if (scale == Scale::None)
        return out;
    const Bounds& b = scale == Scale::Organic ? p.organic : scale == Scale::Paid ? p.paid : p.combined;
    const double step = labelStep(b.max - b.min);
    // The test uses the combined maximum even when the labels describe one series. For bounds of
    // 100 and 400 the step is 100, and the labels read 400, 300, 200 and 100 from the top.
    if (p.combined.max != 0) {
        out[0] = thousands(b.max);
        out[1] = thousands(b.min + 2 * step);
        out[2] = thousands(b.min + step);
    }
    out[3] = thousands(b.min);
    return out;
}

QString dateLabel(const QString& date)
{
    const QString d = withoutSeparators(date);
    if (d.size() == 8)
        return d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
    if (d.size() >= 5 && d.size() <= 7)
        return d.right(4);
    // Returns the text as delivered rather than the stripped copy, so "n/a" keeps its slash.
    return date;
}

std::vector<int> dateLabelPositions(int weeks, bool landscape)
{
    std::vector<int> out;
    const int last = weeks + 1;
    for (int i = 1; i <= last; ++i) {
        // Both ends are labelled in every layout. With 25 weeks, portrait gives 1, 6, 10, 14, 18,
        // 22, 26, and landscape gives 1, then the even positions from 4 to 26.
        bool shown = i == 1 || i == last;
        if (weeks <= 12)
            shown = shown || i % 2 == 1;
        else if (landscape)
            shown = shown || (i % 2 == 0 && i != 2);
        else
            shown = shown || (i >= 6 && (i - 6) % 4 == 0);
        if (shown)
            out.push_back(i);
    }
    return out;
}

QString detailDate(const QString& date)
{
    const QString d = withoutSeparators(date);
    // Both separators are accepted, so "2013/05/20" and "20130520" each become "2013-05-20".
    if (d.size() == 8)
        return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
    return date;
}

} // namespace mod::graph
