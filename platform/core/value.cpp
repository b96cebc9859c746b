#include "platform/core/value.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

QString Value::numberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (d == 0)
        return QStringLiteral("0"); // no "-0"
    // The 14 significant digits of "%.14g", but never its exponent form: a figure is read
    // by the thousands formats digit by digit, and 1.1805916207174e+21 would reach the
    // screen as it stands. Large numbers get their zeros, small ones their leading zeros.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.13e", d); // [-]d.ddddddddddddde[+-]x
    const char* p = buf;
    QString out;
    if (*p == '-') {
        out += u'-';
        ++p;
    }
    QByteArray digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    if (exponent < 0) {
        out += QStringLiteral("0.") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
        return out;
    }
    const qsizetype whole = exponent + 1;
    if (digits.size() <= whole)
        return out + QString::fromLatin1(digits) + QString(whole - digits.size(), u'0');
    return out + QString::fromLatin1(digits.left(whole)) + u'.' + QString::fromLatin1(digits.mid(whole));
}

bool Value::parseNumber(const QString& s, double* out)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double d;
    if (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))) {
        d = double(t.mid(2).toLongLong(&ok, 16));
    } else {
        // Only plain decimal forms; QString::toDouble also takes "inf"/"nan", which we refuse.
        for (QChar c : t) {
            if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
                return false;
        }
        d = t.toDouble(&ok);
    }
    if (ok && out)
        *out = d;
    return ok;
}

bool Value::readsAsNumber() const
{
    if (isNumber())
        return true;
    if (isText())
        return parseNumber(std::get<QString>(m_v), nullptr);
    return false;
}

double Value::number() const
{
    if (isNumber())
        return std::get<double>(m_v);
    double d = 0;
    if (isText() && parseNumber(std::get<QString>(m_v), &d))
        return d;
    return 0;
}

bool Value::flag() const
{
    if (isFlag())
        return std::get<bool>(m_v);
    return !isAbsent();
}

QString Value::text() const
{
    if (isText())
        return std::get<QString>(m_v);
    if (isNumber())
        return numberText(std::get<double>(m_v));
    if (isFlag())
        return std::get<bool>(m_v) ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

} // namespace platform
