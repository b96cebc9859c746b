#include "platform/core/value.h"

#include <cmath>
#include <cstdio>

namespace platform {

QString Value::numberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (d == 0)
        d = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return QString::fromLatin1(buf);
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
