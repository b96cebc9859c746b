#include "mod/graph/prepare.h"
#include "mod/graph/spoken.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace mod::graph;
using mod::Row;
using platform::Value;

namespace {

// Weekly rows from a Monday on, with dashed ("YYYY-MM-DD") or undashed keys.
std::vector<Row> weeks(int count, const QString& field, const std::function<Value(int)>& value, bool dashed = true,
                       QDate from = QDate(2014, 1, 6))
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        const QDate d = from.addDays(7 * i);
        rows.push_back(Row{{"date", Value(d.toString(dashed ? "yyyy-MM-dd" : "yyyyMMdd"))}, {field, value(i)}});
    }
    return rows;
}

std::vector<QString> texts(const std::array<std::optional<QString>, 4>& labels)
{
    std::vector<QString> out;
    for (const auto& l : labels)
        out.push_back(l.value_or(QStringLiteral("<none>")));
    return out;
}

} // namespace

TEST(GraphPrepare, FixesTheLengthAtWeeksPlusOne)
{
    struct Case {
        int delivered, weeks;
        int placeholders;  // "n/a" entries in front
        QString firstReal; // the oldest real week kept
    };
    const Case cases[] = {
        {30, 12, 0, "2014-05-05"}, // the newest 13 of 30: weeks 18..30
        {5, 12, 8, "2014-01-06"},  {13, 12, 0, "2014-01-06"}, {30, 25, 0, "2014-02-03"}, {0, 12, 13, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delivered << " weeks, " << c.weeks << " shown");
        Histories h;
        h.organic1 = weeks(c.delivered, "organic", [](int i) { return Value(100 + i); });
        const Prepared p = prepare(h, Mode::Default, c.weeks, 118);
        ASSERT_EQ(int(p.table.size()), c.weeks + 1);
        for (int i = 0; i < c.placeholders; ++i) {
            EXPECT_EQ(p.table[size_t(i)].date, "n/a");
            EXPECT_EQ(p.table[size_t(i)].sortdate, "20110101");
            EXPECT_EQ(p.table[size_t(i)].organic, 0);
        }
        if (c.placeholders <= c.weeks) {
            EXPECT_EQ(p.table[size_t(c.placeholders)].date, c.firstReal);
        }
        for (size_t i = 1; i < p.table.size(); ++i)
            EXPECT_LE(p.table[i - 1].sortdate, p.table[i].sortdate);
    }
}

TEST(GraphPrepare, MatchesPaidWeeksByTheirKeyAsDelivered)
{
    // Organic keys dashed and undashed; paid keys undashed match both, dashed ones nothing.
    Histories h;
    h.organic1 = {Row{{"date", Value("2014-01-06")}, {"organic", Value(5)}},
                  Row{{"date", Value("20140113")}, {"organic", Value(6)}},
                  Row{{"date", Value("2014-01-20")}, {"organic", Value(7)}}};
    h.paid1 = {Row{{"date", Value("20140106")}, {"paid", Value(1.5)}},
               Row{{"date", Value("20140113")}, {"paid", Value(2.5)}},
               Row{{"date", Value("2014-01-20")}, {"paid", Value(3.5)}},
               Row{{"date", Value("20990101")}, {"paid", Value(9)}}}; // no organic week: ignored
    const Prepared p = prepare(h, Mode::Default, 12, 118);
    ASSERT_EQ(p.table.size(), 13u);
    EXPECT_EQ(p.table[10].paid, 1.5);
    EXPECT_EQ(p.table[11].paid, 2.5);
    EXPECT_EQ(p.table[12].paid, 0); // the dashed paid key is lost
    EXPECT_EQ(p.missing, 0);
    EXPECT_EQ(p.combined.max, 7);
}

TEST(GraphPrepare, ComparisonJoinsTheSecondDomainByDate)
{
    // Domain 2 answered only its last 5 weeks: they stay at their own dates, the earlier
    // weeks read 0 and count as missing.
    Histories h;
    h.organic1 = weeks(16, "organic", [](int i) { return Value(100 + i); });
    h.organic2 = weeks(
        5, "organic", [](int i) { return Value(50 + i); }, true, QDate(2014, 1, 6).addDays(7 * 11));
    h.paid1 = weeks(
        16, "paid", [](int i) { return Value(10 + i); }, false);
    h.paid2 = weeks(
        16, "paid", [](int i) { return Value(20 + i); }, false);

    const Prepared organic = prepare(h, Mode::Organic, 12, 118);
    ASSERT_EQ(organic.table.size(), 13u);
    EXPECT_EQ(organic.table.back().organic, 115);
    EXPECT_EQ(organic.table.back().paid, 54);
    EXPECT_EQ(organic.table[8].paid, 50);
    EXPECT_EQ(organic.table[7].paid, 0);
    EXPECT_EQ(organic.missing, 8);

    const Prepared paid = prepare(h, Mode::Paid, 12, 118);
    EXPECT_EQ(paid.table.back().organic, 25);
    EXPECT_EQ(paid.table.back().paid, 35);
    EXPECT_EQ(paid.table.front().organic, 13);
    EXPECT_EQ(paid.missing, 0);
}

TEST(GraphPrepare, MissingValuesBecomeZeroAndAreCounted)
{
    Histories h;
    h.organic1 = weeks(13, "organic", [](int i) { return i == 4 ? Value() : i == 5 ? Value("n.a.") : Value(10); });
    const Prepared p = prepare(h, Mode::Default, 12, 118);
    EXPECT_EQ(p.table[4].organic, 0);
    EXPECT_EQ(p.table[5].organic, 0);
    EXPECT_EQ(p.missing, 2);
}

TEST(GraphPrepare, HeightsSpanThePlotOnEachScale)
{
    Histories h;
    h.organic1 = weeks(13, "organic", [](int i) { return Value(1000 + 50 * i); });
    h.paid1 = weeks(
        13, "paid", [](int i) { return Value(100 + 10 * i); }, false);
    const Prepared p = prepare(h, Mode::Default, 12, 118);
    EXPECT_DOUBLE_EQ(p.graphRatio, (1600.0 - 100) / 118);
    EXPECT_DOUBLE_EQ(p.table.back().organicG, 118);
    EXPECT_DOUBLE_EQ(p.table.front().paidG, 0);
    EXPECT_DOUBLE_EQ(p.table.front().organicGsingle, 0);
    EXPECT_DOUBLE_EQ(p.table.back().organicGsingle, 118);
    EXPECT_DOUBLE_EQ(p.table.back().paidGsingle, 118);
    EXPECT_DOUBLE_EQ(p.table[6].paidGsingle, 59);

    // A zero range divides by nothing: every height is 0.
    Histories flat;
    flat.organic1 = weeks(13, "organic", [](int) { return Value(7); });
    const Prepared f = prepare(flat, Mode::Default, 12, 118);
    EXPECT_EQ(f.graphRatioOrganic, 0);
    for (const Entry& e : f.table) {
        EXPECT_EQ(e.organicGsingle, 0);
        EXPECT_EQ(e.paidGsingle, 0);
        EXPECT_TRUE(std::isfinite(e.organicG));
    }
}

TEST(GraphPrepare, ValueLabelsStepInRoundedUpThirds)
{
    struct Case {
        const char* name;
        std::function<Value(int)> organic, paid;
        Scale scale;
        std::vector<QString> labels;
    };
    const auto rising
        = [](double from, double to) { return [=](int i) { return Value(from + (to - from) * i / 12); }; };
    const auto zero = [](int) { return Value(0); };
    const Case cases[] = {
        {"100..300, paid 0", rising(100, 300), zero, Scale::Combined, {"300", "200", "100", "0"}},
        {"100..400, paid 0", rising(100, 400), zero, Scale::Combined, {"400", "268", "134", "0"}},
        {"1000..1600 both",
         rising(1000, 1600),
         rising(1000, 1600),
         Scale::Combined,
         {"1.600", "1.400", "1.200", "1.000"}},
        // A range under three is stepped in decimals, so no third lies above the top.
        {"1000..1001 single", rising(1000, 1001), zero, Scale::Organic, {"1.001", "1.000.8", "1.000.4", "1.000"}},
        {"0..0.0217", rising(0, 0.0217), zero, Scale::Combined, {"0.0217", "0.016", "0.008", "0"}},
        {"0.13..1.5", rising(0.1326, 1.5039), zero, Scale::Organic, {"1.5039", "1.1326", "0.6326", "0.1326"}},
        {"paid single", zero, rising(300, 900), Scale::Paid, {"900", "700", "500", "300"}},
        {"all zero", zero, zero, Scale::Combined, {"<none>", "<none>", "<none>", "0"}},
        {"none", rising(1, 9), zero, Scale::None, {"<none>", "<none>", "<none>", "<none>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Histories h;
        h.organic1 = weeks(13, "organic", c.organic);
        h.paid1 = weeks(13, "paid", c.paid, false);
        EXPECT_EQ(texts(valueLabels(prepare(h, Mode::Default, 12, 118), c.scale)), c.labels);
    }
}

TEST(GraphPrepare, DateLabels)
{
    const std::pair<const char*, const char*> texts[] = {
        {"2014-03-17", "03-17"}, {"20140317", "03-17"}, {"2014/03/17", "03-17"}, {"2014-11", "1411"},
        {"12345", "2345"},       {"n/a", "n/a"},        {"2014", "2014"},        {"201403170", "201403170"},
    };
    for (const auto& [in, out] : texts)
        EXPECT_EQ(dateLabel(in), out) << in;
    EXPECT_EQ(detailDate("20140317"), "2014-03-17");
    EXPECT_EQ(detailDate("2014-03-17"), "2014-03-17");
    EXPECT_EQ(detailDate("n/a"), "n/a");

    const std::vector<int> odd{1, 3, 5, 7, 9, 11, 13};
    EXPECT_EQ(dateLabelPositions(12, false), odd);
    EXPECT_EQ(dateLabelPositions(12, true), odd);
    EXPECT_EQ(dateLabelPositions(25, false), (std::vector<int>{1, 6, 10, 14, 18, 22, 26}));
    EXPECT_EQ(dateLabelPositions(25, true), (std::vector<int>{1, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26}));
}

TEST(GraphPrepare, PlotSizes)
{
    EXPECT_DOUBLE_EQ(plotSize(false, 12, 480).spacing, 22.7);
    EXPECT_DOUBLE_EQ(plotSize(false, 25, 568).spacing, 10.9);
    EXPECT_DOUBLE_EQ(plotSize(false, 25, 568).width, 272);
    const PlotSize tall = plotSize(true, 25, 568);
    EXPECT_DOUBLE_EQ(tall.width, 548);
    EXPECT_DOUBLE_EQ(tall.height, 246);
    EXPECT_DOUBLE_EQ(tall.spacing, 548.0 / 25);
    const PlotSize cut = plotSize(true, 12, 600, 300); // a screen with cut corners
    EXPECT_DOUBLE_EQ(cut.width, 580);
    EXPECT_DOUBLE_EQ(cut.height, 226);
}

TEST(SpokenGraph, SummarySaysWhereEachSeriesWentAndTheTableHoldsEveryWeekAsPlainFigures)
{
    const auto table = [](std::vector<std::pair<double, double>> values) {
        Prepared p;
        int day = 6;
        for (const auto& [organic, paid] : values) {
            Entry e;
            e.date = QStringLiteral("201401%1").arg(day, 2, 10, QLatin1Char('0'));
            e.organic = organic;
            e.paid = paid;
            p.table.push_back(e);
            day += 7;
        }
        return p;
    };
    const struct {
        std::vector<std::pair<double, double>> values;
        Mode mode;
        const char* summary;
    } cases[] = {
        {{{1.2, 5}, {1.3, 4}, {1.36, 4.004}},
         Mode::Default,
         "SEO visibility rose from 1.2 to 1.36 over 2 weeks, PPC visibility fell from 5 to 4 over 2 weeks"},
        {{{9072000, 0}, {9072000, 0.5}},
         Mode::Organic,
         "SEO visibility of a.com stayed at 9072000 over 1 week, of b.org rose from 0 to 0.5 over 1 week"},
        {{{3, 2}, {1, 2}},
         Mode::Paid,
         "PPC visibility of a.com fell from 3 to 1 over 1 week, of b.org stayed at 2 over 1 week"},
    };
    for (const auto& c : cases) {
        const SpokenTable t = spokenTable(table(c.values), c.mode, QStringLiteral("a.com"), QStringLiteral("b.org"));
        EXPECT_EQ(t.summary, QLatin1String(c.summary));
        ASSERT_EQ(t.rows.size(), c.values.size());
        EXPECT_EQ(t.rows.front().front(), QStringLiteral("2014-01-06"));
        EXPECT_EQ(t.headers.size(), 3);
    }
    EXPECT_EQ(spokenTable(table({{9072000, 4.004}}), Mode::Default, {}, {}).rows[0],
              (QStringList{"2014-01-06", "9072000", "4"}))
        << "never scientific notation, at most two decimals";
    EXPECT_TRUE(spokenTable(Prepared{}, Mode::Default, {}, {}).summary.isEmpty());
}
