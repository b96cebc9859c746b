#pragma once
// Reading answer documents: what counts as present, and JSON members as dynamic values.
#include "platform/core/value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace mod::answer {

using platform::Value;

// A member that exists and is neither null nor false.
inline bool present(const QJsonValue& v)
{
    return !(v.isUndefined() || v.isNull() || (v.isBool() && !v.toBool()));
}

// Numbers, texts and flags as they are; anything else (missing, null, a list, an object) as
// absent, so no rule ever reads a structure as a figure.
inline Value value(const QJsonValue& v)
{
    if (v.isDouble())
        return Value(v.toDouble());
    if (v.isString())
        return Value(v.toString());
    if (v.isBool())
        return Value(v.toBool());
    return Value();
}

// The value of a row member, or "-" when the row lacks it, so a short row never stops the rest.
inline Value field(const QJsonObject& row, const char* key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() ? Value("-") : value(v);
}

// The decoded body: a JSON object, or nothing.
struct Document {
    std::optional<QJsonObject> root;

    bool exists() const { return root.has_value(); }
    bool hasErrorMessage() const { return root && present(root->value(QLatin1String("error_message"))); }
    // The document exists and carries no error: the common half of every success test.
    bool clean() const { return exists() && !hasErrorMessage(); }
    QJsonValue response() const { return root ? root->value(QLatin1String("response")) : QJsonValue(); }
    QJsonValue responseMember(const char* key) const { return response().toObject().value(QLatin1String(key)); }
    QJsonArray rows() const { return response().toArray(); }
    QJsonValue row1Member(const char* key) const { return rows().at(0).toObject().value(QLatin1String(key)); }
};

} // namespace mod::answer
