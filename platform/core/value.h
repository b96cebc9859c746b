#pragma once
// A dynamic value as the app's records hold them: absent, a flag, a number or a text.
#include <QString>
#include <variant>

namespace platform {

class Value {
public:
    Value() = default;
    Value(bool b)
        : m_v(b)
    {
    }
    Value(int n)
        : m_v(double(n))
    {
    }
    Value(qint64 n)
        : m_v(double(n))
    {
    }
    Value(double d)
        : m_v(d)
    {
    }
    Value(const QString& s)
        : m_v(s)
    {
    }
    Value(const char* s)
        : m_v(QString::fromUtf8(s))
    {
    }

    bool isAbsent() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isFlag() const { return std::holds_alternative<bool>(m_v); }
    bool isNumber() const { return std::holds_alternative<double>(m_v); }
    bool isText() const { return std::holds_alternative<QString>(m_v); }

    // True for a number, and for a text that reads entirely as a decimal number.
    bool readsAsNumber() const;
    // The number, or the number a text reads as; 0 otherwise.
    double number() const;
    // A flag's value; a number or text is true, absent is false.
    bool flag() const;
    // Text form: a number as the shortest plain decimal with at most 14 significant digits,
    // a flag as "true"/"false", absent as the empty text.
    QString text() const;

    bool operator==(const Value& o) const { return m_v == o.m_v; }

    // Shortest decimal text of a number with at most 14 significant digits, as "%.14g"
    // gives it, but always in plain digits: 2^70 is 1180591620717400000000, 1e-7 is 0.0000001.
    static QString numberText(double d);
    // Reads a whole text as a decimal number (leading/trailing blanks allowed), like a
    // dynamic language's tonumber; returns false when it does not read as one.
    static bool parseNumber(const QString& s, double* out);

private:
    std::variant<std::monostate, bool, double, QString> m_v;
};

} // namespace platform
