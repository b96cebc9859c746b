/*
 * Turns rows of a call into the text of a comma-separated file and builds the names such files
 * get. In csvTable each cell passes through csvCell, which reduces a figure to a plain number, and
 * then csvField, which guards and quotes it. Apart from that, one process-wide table of list
 * descriptions is replaced by setSharedLists and read per page by sharedListsOf.
 */
#include "mod/shell/report_csv.h"

#include <cmath>

namespace mod::share {

namespace {

// Empty until setSharedLists fills it; a later call there invalidates references into the old
// elements.
std::vector<SharedList>& lists()
{
    static std::vector<SharedList> table;
    return table;
}

} // namespace

bool formulaLike(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c.unicode() < 0x20;
}

void setSharedLists(std::vector<SharedList> table)
{
    lists() = std::move(table);
}

const std::vector<SharedList>& sharedLists()
{
    return lists();
}

std::vector<SharedList> sharedListsOf(const QString& page)
{
    std::vector<SharedList> out;
    for (const SharedList& l : lists())
        if (l.page == page)
            out.push_back(l);
    return out;
}

QString csvField(const QString& text, bool figure)
{
    // A figure is exempt so that "-5" keeps its sign. The apostrophe goes in before the quoting
    // and so ends up inside the quotes: =A1,B1 becomes "'=A1,B1".
    QString t = !figure && formulaLike(text) ? QStringLiteral("'") + text : text;
    if (!t.contains(u'"') && !t.contains(u',') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + t + QStringLiteral("\"");
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fixed notation with the digits a double holds, without trailing zeros.
    const int digits = std::max(0, 15 - int(std::floor(std::log10(std::fabs(value)))) - 1);
    // 12.5 gets 15 - 1 - 1 = 13 decimals, then loses its zeros again; 0.05 would get 16 and is
    // capped at 15.
    QString t = QString::number(value, 'f', std::min(digits, 15));
    // Zeros are cut only behind a decimal point: 1e15 is printed without one and must keep its
    // zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

QString csvCell(const Row& row, const CsvColumn& column)
{
    const auto it = row.find(column.key);
    if (it == row.end() || it->second.isAbsent())
        return QString();
    const Value& v = it->second;
    if (!column.figure)
        return v.text();
    if (v.readsAsNumber())
        return plainNumber(v.number());
    // A cost is stored with its "$": the column's heading names the unit, the cell its number.
    QString t = v.text();
    if (t.endsWith(u'$') && Value(t.chopped(1)).readsAsNumber())
        return plainNumber(Value(t.chopped(1)).number());
    return t;
}

QByteArray csvTable(const std::vector<CsvColumn>& columns, const std::vector<Row>& rows)
{
    QString out;
    const auto line = [&out](const QStringList& fields) {
        out += fields.join(u',');
        out += QStringLiteral("\r\n");
    };
    QStringList head;
    for (const CsvColumn& c : columns)
        head << csvField(c.heading);
    line(head);
    for (const Row& r : rows) {
        QStringList fields;
        // A missing field still adds an empty one, which keeps the columns aligned.
        for (const CsvColumn& c : columns)
            fields << csvField(csvCell(r, c), c.figure);
        line(fields);
    }
    return out.toUtf8();
}

QString safeNamePart(const QString& text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        out += plain ? c : QChar(u'_');
    }
    // No name of its own ("..") and no hidden file.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    // Cut after the leading dots are gone, so "..Ex/ample" gives "ex_ample"; a text with nothing
    // left becomes "domain".
    out = out.left(80);
    return out.isEmpty() ? QStringLiteral("domain") : out;
}

QString csvName(const QString& domain, const QString& list, const QDate& date)
{
    return safeNamePart(domain) + u'-' + safeNamePart(list) + u'-' + date.toString(Qt::ISODate)
        + QStringLiteral(".csv");
}

} // namespace mod::share
