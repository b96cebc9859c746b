// The lists' CSV writer: an input is a list, its first byte the number of columns (1 to 4)
// and which are figures, the rest its cells (headings first) as UTF-8 split at byte 0x1e.
// What the writer makes must read back under a strict RFC 4180 reader as the cells it was
// given: every text as it was (a formula-like one behind an apostrophe), every figure as its
// plain number, with as many records and fields as the list has.
#include "fuzz_check.h"

#include "mod/shell/report_csv.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace {

using Records = std::vector<QStringList>;

// Fields split at commas, records ended by CRLF, quoted fields with doubled quotes; nothing
// else: a quote inside an unquoted field, text after a closing quote or a lone CR or LF
// outside quotes makes the file unreadable.
std::optional<Records> readStrictly(const QString& text)
{
    Records out;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == u'"' && field.isEmpty()) {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < n && text[i] != u',' && text[i] != u'\r')
                return std::nullopt;
            continue;
        }
        if (text[i] == u',') {
            record << field;
            field.clear();
            ++i;
        } else if (text[i] == u'\r') {
            if (i + 1 >= n || text[i + 1] != u'\n')
                return std::nullopt;
            record << field;
            field.clear();
            out.push_back(record);
            record.clear();
            i += 2;
        } else if (text[i] == u'"' || text[i] == u'\n') {
            return std::nullopt;
        } else {
            field += text[i++];
        }
    }
    if (!record.isEmpty() || !field.isEmpty())
        return std::nullopt; // every record ends with CRLF
    return out;
}

bool formulaLike(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c.unicode() < 0x20;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const int columnCount = 1 + (bytes[0] & 3);
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1)).split('\x1e');
    std::vector<mod::share::CsvColumn> columns;
    for (int c = 0; c < columnCount; ++c)
        columns.push_back({c < parts.size() ? QString::fromUtf8(parts[c]) : QString(),
                           QStringLiteral("k%1").arg(c), bool(bytes[0] & (4 << c))});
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
    const auto records = readStrictly(text);
    FUZZ_CHECK(records.has_value(), "a strict reader reads the file");
    FUZZ_CHECK(records->size() == rows.size() + 1, "one record for the headings and one per row");
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const auto shown = [](const QString& t, bool figure) { return !figure && formulaLike(t) ? QStringLiteral("'") + t : t; };
    for (size_t r = 0; r < records->size(); ++r) {
        const QStringList& fields = (*records)[r];
        FUZZ_CHECK(fields.size() == columnCount, "every record has a field per column");
        for (int c = 0; c < columnCount; ++c) {
            const mod::share::CsvColumn& col = columns[size_t(c)];
            const QString expected = r == 0 ? shown(col.heading, false)
                                            : shown(mod::share::csvCell(rows[r - 1], col), col.figure);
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
