// The lists' files: odd texts through the writer read back equal by a strict RFC 4180
// reader, figures as plain numbers, formula-like texts defused, and file names no domain
// can steer.
#include "mod/shell/report_csv.h"
#include "unit/csv_reader.h"

#include <gtest/gtest.h>
#include <optional>

using mod::share::CsvColumn;
using platform::Value;

TEST(ReportCsv, OddTextsReadBackEqual)
{
    const QStringList odd{
        QStringLiteral("plain"),
        QStringLiteral("with, comma"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("\""),
        QStringLiteral("two\nlines"),
        QStringLiteral("cr\r\nlf"),
        QStringLiteral("\u200Fعربي\u200E mixed"),
        QStringLiteral(" spaced "),
        QStringLiteral(""),
        QStringLiteral("ümlaut ß 日本"),
        QStringLiteral(",\",\n"),
    };
    // The header has a comma and quotes of its own because header cells need the same quoting as
    // data. The true in the second column marks it as a column of figures.
    const std::vector<CsvColumn> columns{{QStringLiteral("Anchor, \"Text\""), QStringLiteral("t")},
                                         {QStringLiteral("Frequency"), QStringLiteral("f"), true}};
    std::vector<mod::Row> rows;
    for (const QString& t : odd)
        rows.push_back({{QStringLiteral("t"), Value(t)}, {QStringLiteral("f"), Value(1234.5)}});
    const QByteArray bytes = mod::share::csvTable(columns, rows);
    const auto read = readCsv(QString::fromUtf8(bytes));
    ASSERT_TRUE(read) << bytes.constData();
    // One row more than the texts, for the header. A line break inside a quoted cell must not
    // start another row.
    ASSERT_EQ(read->size(), odd.size() + 1);
    EXPECT_EQ((*read)[0], QStringList({"Anchor, \"Text\"", "Frequency"}));
    for (int i = 0; i < odd.size(); ++i) {
        EXPECT_EQ((*read)[size_t(i) + 1], QStringList({odd[i], QStringLiteral("1234.5")})) << i;
    }
}

TEST(ReportCsv, FormulaLikeTextsAreDefusedButFiguresStayNumbers)
{
    const std::vector<CsvColumn> columns{{QStringLiteral("Keyword"), QStringLiteral("k")},
                                         {QStringLiteral("CPC"), QStringLiteral("c"), true}};
    const std::vector<mod::Row> rows{
        {{QStringLiteral("k"), Value(QStringLiteral("=HYPERLINK(\"x\")"))}, {QStringLiteral("c"), Value(-2.5)}},
        {{QStringLiteral("k"), Value(QStringLiteral("@cmd"))}, {QStringLiteral("c"), Value(QStringLiteral("-"))}},
        {{QStringLiteral("k"), Value(QStringLiteral("+1"))}}};
    const auto read = readCsv(QString::fromUtf8(mod::share::csvTable(columns, rows)));
    ASSERT_TRUE(read);
    // Texts that begin with =, @ or + get an apostrophe in front, so a spreadsheet shows them
    // instead of evaluating them. The figure -2.5 stays bare, as the apostrophe would turn it into
    // text.
    EXPECT_EQ((*read)[1], QStringList({"'=HYPERLINK(\"x\")", "-2.5"}));
    // A lone dash in a figure column is kept as it is, without an apostrophe.
    EXPECT_EQ((*read)[2], QStringList({"'@cmd", "-"}));
    EXPECT_EQ((*read)[3], QStringList({"'+1", ""})) << "a missing field is an empty cell";
}

TEST(ReportCsv, FiguresArePlainNumbers)
{
    // Figures are written out in full: 1e15 becomes a 1 with fifteen zeros, and negative zero
    // loses its sign. A stored text is reduced to its number where it has one, so 1.50$ gives 1.5,
    // while 12/345 is not a single number and stays unchanged.
    const std::vector<std::pair<Value, QString>> cases{
        {Value(1234567.0), "1234567"},
        {Value(QStringLiteral("1234567")), "1234567"},
        {Value(0.5), "0.5"},
        {Value(2.25), "2.25"},
        {Value(1e15), "1000000000000000"},
        {Value(123456789012.5), "123456789012.5"},
        {Value(-0.0), "0"},
        {Value(0.0001), "0.0001"},
        {Value(QStringLiteral("12/345")), "12/345"},
        {Value(QStringLiteral("1.50$")), "1.5"},
    };
    const CsvColumn figure{QStringLiteral("Vol."), QStringLiteral("v"), true};
    for (const auto& [value, text] : cases) {
        const QString cell = mod::share::csvCell({{QStringLiteral("v"), value}}, figure);
        EXPECT_EQ(cell, text) << value.text().toStdString();
        // Rules out exponents such as 1e+15 and shortened thousands such as 1235K.
        EXPECT_FALSE(cell.contains(u'e') || cell.contains(u'K')) << cell.toStdString();
    }
    // A text column keeps what is stored, even when it reads as a number.
    EXPECT_EQ(mod::share::csvCell({{QStringLiteral("v"), Value(QStringLiteral("1e5"))}},
                                  {QStringLiteral("Keyword"), QStringLiteral("v")}),
              QStringLiteral("1e5"));
}

TEST(ReportCsv, FileNamesAreMadeOfPlainCharactersOnly)
{
    // A fixed day keeps the expected name independent of the clock. Its single digits check the
    // padding: month 1 and day 4 become 01 and 04.
    const QDate day(2027, 1, 4);
    EXPECT_EQ(mod::share::csvName(QStringLiteral("Example.COM"), QStringLiteral("rankings"), day),
              QStringLiteral("example.com-rankings-2027-01-04.csv"));
    // Covers both path separators, the parent folder, a line break and a null string. The checks
    // name what no result may contain, not the exact replacement.
    for (const QString& evil : {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b\\c"), QStringLiteral(".."),
                                QStringLiteral("x\ny"), QString()}) {
        const QString name = mod::share::csvName(evil, QStringLiteral("backlinks"), day);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(u'\n')) << name.toStdString();
        // Used unchanged, the text .. would give a name with leading dots, which Unix-like systems
        // hide.
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}
