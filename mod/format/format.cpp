#include "mod/format/format.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>

namespace mod::format {

namespace {

// The decimal text the formats work on. A number's text is plain digits already; a text
// that reads as a number written with an exponent (the server's "1.7e308") is given as
// that number's plain text, so no format ever shows an exponent.
QString decimalText(const Value& value)
{
    const QString text = value.text();
    if (value.isText() && (text.contains(u'e') || text.contains(u'E')) && !text.contains(u'x') && !text.contains(u'X')
        && value.readsAsNumber())
        return Value::numberText(value.number());
    return text;
}

// Puts "." between groups of three in the leading run of digits. The run stops at the first
// non-digit, so a decimal point reads as one more separator ("1750.5" becomes "1.750.5").
QString groupThousands(const QString& text)
{
    const int start = text.startsWith(u'-') ? 1 : 0;
    int end = start;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    QString out = text;
    for (int pos = end - 3; pos > start; pos -= 3)
        out.insert(pos, u'.');
    return out;
}

// Cuts a grouped figure to its short form: `cut` characters dropped, `suffix` appended.
QString shorten(const QString& grouped, qsizetype cut, char16_t suffix)
{
    return grouped.left(grouped.size() - cut) + QChar(suffix);
}

// Values that stand for "nothing to show" in the cost and trend texts.
bool isBlankFigure(const Value& value)
{
    if (value.isAbsent())
        return true;
    if (value.isNumber())
        return value.number() == 0;
    if (value.isText()) {
        const QString t = value.text();
        return t == u"0" || t == u" ";
    }
    return false;
}

bool isDash(const Value& value)
{
    return value.isText() && value.text() == u"-";
}

// The cases the cost and trend texts share: a blank figure, a dash, and a figure without a
// decimal point, which only gets its unit. Nothing when the text has a decimal point.
std::optional<QString> plainFigure(const Value& value, const QString& blank, char16_t unit)
{
    if (isBlankFigure(value))
        return blank;
    if (isDash(value))
        return QStringLiteral("-");
    const QString text = decimalText(value);
    if (!text.contains(u'.'))
        return text + QChar(unit);
    return std::nullopt;
}

int digitAt(const QString& s, qsizetype i)
{
    return i < s.size() ? s.at(i).unicode() - u'0' : 0;
}

// Adds one to the magnitude of a whole-number text ("9" -> "10", "-1" -> "-2", "" -> "1").
QString growWhole(const QString& whole)
{
    const bool negative = whole.startsWith(u'-');
    QString digits = negative ? whole.mid(1) : whole;
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) == u'9') {
            digits[i] = u'0';
        } else if (digits.at(i).isDigit()) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        } else {
            break;
        }
    }
    if (i < 0)
        digits.prepend(u'1');
    return negative ? u'-' + digits : digits;
}

} // namespace

Value toFormat(const QString& format, const Value& value)
{
    if (isDash(value))
        return value;
    const bool k = format == u"thousandsK";
    const bool b = format == u"thousandsB";
    if (!k && !b && format != u"thousands")
        return value;
    if (value.isAbsent())
        return Value();

    const QString text = decimalText(value);
    const QString grouped = groupThousands(text);
    if (!k && !b)
        return grouped;
    // The short forms count every character of the grouped text, so 1750.5 reads 1.7K. The
    // decimals alone must not lift a figure into a larger unit, though (0.1234 would read
    // 0.K, 999.5 would read 9K): the unit follows the whole part, and where the decimals
    // would change it, the grouped whole part alone is shortened.
    qsizetype end = text.startsWith(u'-') ? 1 : 0;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    const QString whole = groupThousands(text.left(end));
    auto unit = [k](qsizetype length) {
        if (length >= 17)
            return 3;
        if (k && length >= 9)
            return 2;
        if (k && length >= 5)
            return 1;
        return 0;
    };
    const int byWhole = unit(whole.size());
    if (byWhole == 0)
        return grouped;
    const QString& source = unit(grouped.size()) == byWhole ? grouped : whole;
    static const struct {
        qsizetype cut;
        char16_t suffix;
    } units[] = {{4, u'K'}, {8, u'M'}, {16, u'B'}};
    return shorten(source, units[byWhole - 1].cut, units[byWhole - 1].suffix);
}

Value fixedDecimals(const Value& value, int digits)
{
    if (!value.readsAsNumber())
        return Value();
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", qBound(0, digits, 60), value.number());
    const QString text = QString::fromLatin1(buf);
    double parsed = 0;
    if (Value::parseNumber(text, &parsed) && parsed == 0)
        return Value(0);
    return text;
}

QString oneDecimal(const Value& value)
{
    if (auto plain = plainFigure(value, QStringLiteral("0$"), u'$'))
        return *plain;
    const QString text = decimalText(value);
    const qsizetype point = text.indexOf(u'.');

    QString whole = text.left(point);
    QString decimals;
    for (qsizetype i = point + 1; i < text.size() && decimals.size() < 3 && text.at(i).isDigit(); ++i)
        decimals += text.at(i);

    // The first decimal is rounded by the next two read as a fraction, halves to even.
    int digit = digitAt(decimals, 0);
    const int rest = digitAt(decimals, 1) * 10 + digitAt(decimals, 2);
    if (rest > 50 || (rest == 50 && digit % 2 == 1))
        ++digit;
    if (digit == 10) {
        whole = growWhole(whole);
        digit = 0;
    }
    return whole + u'.' + QChar(u'0' + digit) + u'$';
}

QString trendPercent(const Value& value)
{
    if (auto plain = plainFigure(value, QString(), u'%'))
        return *plain;
    const QString text = decimalText(value);
    const qsizetype point = text.indexOf(u'.');

    const QString whole = text.left(point);
    double wholeNumber = 0;
    Value::parseNumber(whole, &wholeNumber);
    QString result
        = std::fabs(std::trunc(wholeNumber)) >= 10 ? whole + u'%' : text.left(qMin(point + 3, text.size())) + u'%';
    if (!result.startsWith(u'-') && !result.startsWith(u'+'))
        result.prepend(u'+');
    return result;
}

QString shortened(const Value& value, int length)
{
    const QByteArray bytes = value.text().toUtf8();
    const int limit = qMax(0, length);
    if (bytes.size() <= limit)
        return value.text();
    // A cut inside a multi-byte character decodes to a replacement character.
    return QString::fromUtf8(bytes.left(limit)) + QStringLiteral("..");
}

QString shortUrl(const QString& text, int longest, int head)
{
    if (text.size() <= longest)
        return text;
    return text.left(qMax(0, head)) + QStringLiteral("..") + text.right(7);
}

QString capitalized(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first < u'a' || first > u'z')
        return text;
    QString out = text;
    out[0] = first.toUpper();
    return out;
}

double roundHalfEven(double x)
{
    const double remainder = x - 2 * std::floor(x / 2);
    if (remainder == 0.5)
        return x - 0.5;
    return std::floor(x + 0.5);
}

std::optional<double> versionNumber(const Value& version)
{
    QString text = version.text();
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text = text.left(point + 1) + text.mid(point + 1).remove(u'.');
    double number = 0;
    if (!Value::parseNumber(text, &number))
        return std::nullopt;
    return number;
}

} // namespace mod::format
