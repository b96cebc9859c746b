// The lists' CSV writer: an input is a list, its first byte the number of columns (1 to 4)
// and which are figures, the rest its cells (headings first) as UTF-8 split at byte 0x1e.
// What the writer makes must read back under a strict RFC 4180 reader as the cells it was
// given: every text as it was (a formula-like one behind an apostrophe), every figure as its
// plain number, with as many records and fields as the list has.
#include "fuzz_check.h"

#include "mod/shell/report_csv.h"
#include "unit/csv_reader.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const int columnCount = 1 + (bytes[0] & 3);
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1)).split('\x1e');
    std::vector<mod::share::CsvColumn> columns;
    for (int c = 0; c < columnCount; ++c)
        columns.push_back({c < parts.size() ? QString::fromUtf8(parts[c]) : QString(), QStringLiteral("k%1").arg(c),
                           bool(bytes[0] & (4 << c))});
    std::vector<mod::Row> rows;
    for (qsizetype at = columnCount; at < parts.size(); at += columnCount) {
        mod::Row row;
        for (int c = 0; c < columnCount && at + c < parts.size(); ++c)
            row[columns[size_t(c)].key] = platform::Value(QString::fromUtf8(parts[at + c]));
        rows.push_back(row);
    }

    const QByteArray file = mod::share::csvTable(columns, rows);
    const QString text = QString::fromUtf8(file);
    FUZZ_CHECK(text.toUtf8() == file, "the file is UTF-8");
    const auto records = readCsv(text);
    FUZZ_CHECK(records.has_value(), "a strict reader reads the file");
    FUZZ_CHECK(records->size() == rows.size() + 1, "one record for the headings and one per row");
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const auto shown = [](const QString& t, bool figure) {
        return !figure && mod::share::formulaLike(t) ? QStringLiteral("'") + t : t;
    };
    for (size_t r = 0; r < records->size(); ++r) {
        const QStringList& fields = (*records)[r];
        FUZZ_CHECK(fields.size() == columnCount, "every record has a field per column");
        for (int c = 0; c < columnCount; ++c) {
            const mod::share::CsvColumn& col = columns[size_t(c)];
            const QString expected
                = r == 0 ? shown(col.heading, false) : shown(mod::share::csvCell(rows[r - 1], col), col.figure);
            FUZZ_CHECK(fields[c] == expected, "every field reads back as it was given");
            if (r > 0 && col.figure) {
                const auto it = rows[r - 1].find(col.key);
                if (it != rows[r - 1].end() && it->second.readsAsNumber())
                    FUZZ_CHECK(plainNumber.match(fields[c]).hasMatch(), "a figure is a plain number");
            }
        }
    }
    return 0;
}
