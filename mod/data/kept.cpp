/*
 * Converts analyses to and from JSON and keeps them in one file, newest first. The object holds
 * only the path: keep, find and keys each read the file afresh through readAll, so nothing has to
 * be loaded beforehand. keep passes older entries on as raw JSON and writes the whole list back,
 * while find decodes just the entry it returns.
 */
#include "mod/data/kept.h"

#include "mod/data/interpreter_json.h"
#include "mod/app/settings.h"

#include "platform/services/storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace mod {

namespace {

// The JSON type follows the value's type, so the text "5" comes back as text and not as a number.
// Undefined stands for an absent value and tells the callers to leave the member out.
QJsonValue toJson(const Value& v)
{
    if (v.isFlag())
        return v.flag();
    if (v.isNumber())
        return v.number();
    if (v.isText())
        return v.text();
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject fieldsToJson(const std::map<QString, Value>& fields)
{
    QJsonObject o;
    for (const auto& [k, v] : fields)
        if (const QJsonValue j = toJson(v); !j.isUndefined())
            o.insert(k, j);
    return o;
}

std::map<QString, Value> fieldsFromJson(const QJsonObject& o)
{
    std::map<QString, Value> fields;
    for (auto it = o.begin(); it != o.end(); ++it)
        fields[it.key()] = answer::value(it.value());
    return fields;
}

QJsonObject callToJson(const KeptCall& c)
{
    QJsonObject o{{"name", c.name}, {"clone", c.clone}, {"err", c.err}};
    if (const QJsonValue v = toJson(c.value); !v.isUndefined())
        o.insert("value", v);
    // Fields without a value are not written, so a call whose fields all lack one has none
    // (an empty object would read back as no fields and be written otherwise the next time).
    if (const QJsonObject fields = fieldsToJson(c.extra.fields); !fields.isEmpty())
        o.insert("fields", fields);
    if (!c.extra.rows.empty()) {
        QJsonArray rows;
        // A row whose fields are all absent is still written, as an empty object, so the number
        // and order of the rows survive.
        for (const Row& r : c.extra.rows)
            rows.append(fieldsToJson(r));
        o.insert("rows", rows);
    }
    return o;
}

// Missing or mistyped members fall back to an empty name, false flags, an absent value and no
// fields or rows, so one damaged call does not stop the rest.
KeptCall callFromJson(const QJsonObject& o)
{
    KeptCall c;
    c.name = o.value("name").toString();
    c.clone = o.value("clone").toBool();
    c.err = o.value("err").toBool();
    c.value = answer::value(o.value("value"));
    c.extra.fields = fieldsFromJson(o.value("fields").toObject());
    for (const QJsonValue& r : o.value("rows").toArray())
        c.extra.rows.push_back(fieldsFromJson(r.toObject()));
    return c;
}

qint64 msOf(const QDateTime& t)
{
    return t.toMSecsSinceEpoch();
}
// A time beyond any date (a damaged file) reads as none rather than through an
// out-of-range conversion.
QDateTime timeOf(const QJsonValue& v)
{
    // A missing or non-numeric member reads as 0, which is a valid time in 1970. That is why
    // analysisFromJson checks the type of savedAt before it converts it.
    const double ms = v.toDouble();
    return std::abs(ms) < 9e18 ? QDateTime::fromMSecsSinceEpoch(qint64(ms)) : QDateTime();
}

QJsonObject analysisToJson(const KeptAnalysis& a)
{
    QJsonObject pages;
    for (const auto& [name, page] : a.pages) {
        QJsonArray calls;
        for (const KeptCall& c : page.calls)
            calls.append(callToJson(c));
        pages.insert(name, QJsonObject{{"arrived", double(msOf(page.arrived))}, {"calls", calls}});
    }
    // Times are stored as doubles because JSON numbers are read that way; present-day
    // milliseconds, near 1.8e12, are far below 2^53 and stay exact.
    return QJsonObject{{"key", a.key}, {"savedAt", double(msOf(a.savedAt))}, {"pages", pages}};
}

std::optional<KeptAnalysis> analysisFromJson(const QJsonObject& o)
{
    // Only the key and savedAt can reject an entry; damaged pages or calls are read as far as they
    // go.
    if (!o.value("key").isString() || !o.value("savedAt").isDouble())
        return std::nullopt;
    KeptAnalysis a;
    a.key = o.value("key").toString();
    a.savedAt = timeOf(o.value("savedAt"));
    if (!a.savedAt.isValid())
        return std::nullopt;
    const QJsonObject pages = o.value("pages").toObject();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const QJsonObject p = it.value().toObject();
        KeptPage page;
        page.arrived = timeOf(p.value("arrived"));
        for (const QJsonValue& c : p.value("calls").toArray())
            page.calls.push_back(callFromJson(c.toObject()));
        a.pages[it.key()] = std::move(page);
    }
    return a;
}

// A missing file, broken JSON and a document without an analyses list all give an empty array, so
// callers need no error path.
QJsonArray readAll(const QString& path)
{
    const auto bytes = platform::Storage::readFile(path);
    if (!bytes)
        return {};
    return QJsonDocument::fromJson(*bytes).object().value("analyses").toArray();
}

} // namespace

KeptAnalyses::KeptAnalyses(QString path)
    : m_path(std::move(path))
{
}

QString KeptAnalyses::keyOf(const Settings& s)
{
    // Blanks cannot occur in a domain or country code, so the parts cannot run together.
    const QString mode = s.comparison ? QStringLiteral("comparison") : QStringLiteral("single");
    QString key = mode + u' ' + s.countrycodeRequested + u' ' + s.urlrequested;
    // The order of the domains counts: A against B and B against A are two separate analyses.
    if (s.comparison)
        key += u' ' + s.url2requested;
    return key;
}

bool KeptAnalyses::isKeptPage(const QString& page)
{
    static const QStringList pages{"seo", "seo3", "seo4", "links1", "links2", "links3"};
    return pages.contains(page);
}

QString KeptAnalyses::savedLine(const QDateTime& at)
{
    // The C locale gives English month names whatever the system language is.
    return QStringLiteral("Saved ") + QLocale::c().toString(at.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm"));
}

bool KeptAnalyses::keep(const KeptAnalysis& analysis)
{
    QJsonArray kept{analysisToJson(analysis)};
    for (const QJsonValue& v : readAll(m_path)) {
        // The new analysis already counts towards the limit. With ten old entries and a new key,
        // nine stay and the last is dropped; if one of the ten has the same key, it is skipped and
        // the other nine all stay.
        if (kept.size() >= Limit)
            break;
        if (v.toObject().value("key").toString() != analysis.key)
            kept.append(v);
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"analyses", kept}}).toJson(QJsonDocument::Compact);
    return platform::Storage::writeFileAtomic(m_path, json);
}

// The first entry with the key decides: if it cannot be decoded, the result is empty and the
// search does not go on.
std::optional<KeptAnalysis> KeptAnalyses::find(const QString& key) const
{
    for (const QJsonValue& v : readAll(m_path))
        if (v.toObject().value("key").toString() == key)
            return analysisFromJson(v.toObject());
    return std::nullopt;
}

QStringList KeptAnalyses::keys() const
{
    QStringList out;
    // An entry without a text key is listed as an empty string, so positions here match those in
    // the file.
    for (const QJsonValue& v : readAll(m_path))
        out << v.toObject().value("key").toString();
    return out;
}

} // namespace mod
