/*
 * Carries the settings record and the favourites between memory and their files. The table kFields
 * drives both directions for the settings: saveSettings turns its persisted entries into JSON,
 * encrypts and encodes them, and loadSettings undoes these steps in reverse. Loading does not
 * change the record by itself; the returned object takes effect when it is passed to
 * mergeSettings. The favourites are not cached, so each query or addition reads the file again.
 */
#include "mod/format/persistence.h"

#include "mod/data/kept.h"
#include "platform/services/crypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>
#include <variant>

namespace mod {

namespace {

using Member = std::variant<QString Settings::*, bool Settings::*, int Settings::*, std::optional<QString> Settings::*,
                            CompetitorList Settings::*>;

// One row of the table. The name is the key looked up in the file, so renaming it makes values
// saved under the old name go unread.
struct Field {
    const char* name;
    // A pointer to the member, whose type selects the conversion. A new type in the variant needs
    // a case in both toJson and fromJson, or std::visit does not compile.
    Member member;
    bool persisted;
};

// Every key of the settings record that a settings file may set; the persisted ones are
// the members the file is written with.
const Field kFields[] = {
    {"defaultfilename", &Settings::defaultfilename, false},
    {"showmem", &Settings::showmem, false},
    {"showRawCallResponse", &Settings::showRawCallResponse, false},
    {"unitTest", &Settings::unitTest, false},
    {"appVersion", &Settings::appVersion, false},
    {"appVersionDismissed", &Settings::appVersionDismissed, true},
    {"appVersionDismissedForced", &Settings::appVersionDismissedForced, true},
    {"appStoreID", &Settings::appStoreID, false},
    {"landingPage", &Settings::landingPage, false},
    {"usermail", &Settings::usermail, true},
    {"userpass", &Settings::userpass, false},
    {"registered", &Settings::registered, true},
    {"pending", &Settings::pending, true},
    {"alreadyRated", &Settings::alreadyRated, true},
    {"alreadyRatedCount", &Settings::alreadyRatedCount, true},
    {"confirmedPrivacyPolicy", &Settings::confirmedPrivacyPolicy, true},
    {"mykey", &Settings::mykey, true},
    {"mysecret", &Settings::mysecret, true},
    {"countrycode", &Settings::countrycode, true},
    {"countrycodeRequested", &Settings::countrycodeRequested, false},
    {"networkerror", &Settings::networkerror, false},
    {"error_message", &Settings::error_message, false},
    {"comparison", &Settings::comparison, false},
    {"comparisonMode", &Settings::comparisonMode, false},
    {"url", &Settings::url, false},
    {"urlrequested", &Settings::urlrequested, false},
    {"url2", &Settings::url2, false},
    {"url2requested", &Settings::url2requested, false},
    {"competitors", &Settings::competitors, false},
    {"competitors2", &Settings::competitors2, false},
};

// Joins several lambdas into one object with all their call operators, so std::visit picks the one
// that fits the member's type.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

QJsonValue toJson(const Settings& s, const Member& member)
{
    return std::visit(Overloaded{
                          [&](QString Settings::*m) { return QJsonValue(s.*m); },
                          [&](bool Settings::*m) { return QJsonValue(s.*m); },
                          [&](int Settings::*m) { return QJsonValue(s.*m); },
                          [&](std::optional<QString> Settings::*m) {
                              // Undefined means "no value" and makes saveSettings leave the key
                              // out; a JSON null would be written to the file instead.
                              return (s.*m) ? QJsonValue(*(s.*m)) : QJsonValue(QJsonValue::Undefined);
                          },
                          [&](CompetitorList Settings::*m) {
                              const auto& list = s.*m;
                              // The list type holds either a bool or a list of texts, and each
                              // form is written as its own JSON type.
                              if (const bool* b = std::get_if<bool>(&list))
                                  return QJsonValue(*b);
                              return QJsonValue(QJsonArray::fromStringList(std::get<QStringList>(list)));
                          },
                      },
                      member);
}

bool isWholeInt(const QJsonValue& v)
{
    const double d = v.toDouble();
    return v.isDouble() && std::trunc(d) == d && d >= std::numeric_limits<int>::min()
        && d <= std::numeric_limits<int>::max();
}

// Sets the key from a JSON value of a fitting type; anything else leaves the key alone.
void fromJson(Settings& s, const Member& member, const QJsonValue& v)
{
    std::visit(Overloaded{
                   [&](QString Settings::*m) {
                       if (v.isString())
                           s.*m = v.toString();
                   },
                   [&](bool Settings::*m) {
                       if (v.isBool())
                           s.*m = v.toBool();
                   },
                   [&](int Settings::*m) {
                       if (isWholeInt(v))
                           s.*m = int(v.toDouble());
                   },
                   [&](std::optional<QString> Settings::*m) {
                       // A null clears the value, whereas a key missing from the file leaves it as
                       // it was.
                       if (v.isString())
                           s.*m = v.toString();
                       else if (v.isNull())
                           s.*m = std::nullopt;
                   },
                   [&](CompetitorList Settings::*m) {
                       if (v.isBool()) {
                           s.*m = v.toBool();
                       } else if (v.isArray()) {
                           QStringList list;
                           for (const QJsonValue& e : v.toArray()) {
                               // One entry that is not a text rejects the whole array: ["a", 1]
                               // leaves the old list in place, because the new one is assigned
                               // after the loop.
                               if (!e.isString())
                                   return;
                               list << e.toString();
                           }
                           s.*m = list;
                       }
                   },
               },
               member);
}

} // namespace

// The settings and the storage are held by reference and must outlive this object. The key, the IV
// and the default favourite are taken over here, so later changes to the config have no effect.
Persistence::Persistence(Settings& settings, const Config& config, platform::Storage& storage)
    : m_settings(settings)
    , m_key(config.settingsKey)
    , m_iv(config.settingsIv)
    , m_defaultFavourite(config.defaultFavourite)
    , m_storage(storage)
{
}

QString Persistence::settingsPath() const
{
    // The name is read on each call, so a merge that sets defaultfilename also changes which file
    // the next save writes.
    return m_storage.documentPath(m_settings.defaultfilename);
}

QString Persistence::favouritesPath() const
{
    return m_storage.documentPath(QString::fromLatin1(kFavouritesFile));
}

int Persistence::removeUnfinishedSaves()
{
    // A further file saved through writeFileAtomic needs its name in this list, or its leftovers
    // stay in the folder.
    return m_storage.removeUnfinishedWrites(
        {m_settings.defaultfilename, QString::fromLatin1(kFavouritesFile), QString::fromLatin1(KeptAnalyses::kFile)});
}

bool Persistence::saveSettings()
{
    QJsonObject record;
    for (const Field& f : kFields) {
        if (!f.persisted)
            continue;
        // A key without a value is left out of the file.
        const QJsonValue v = toJson(m_settings, f.member);
        if (!v.isUndefined())
            record.insert(QLatin1String(f.name), v);
    }
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
    const auto cipher = platform::crypto::aesEncrypt(json, m_key, m_iv);
    // Nothing has been written yet, so the old file survives a failed encryption.
    if (!cipher)
        return false;
    return platform::Storage::writeFileAtomic(settingsPath(), platform::crypto::base64Encode(*cipher));
}

std::optional<QJsonObject> Persistence::loadSettings()
{
    auto text = platform::Storage::readFile(settingsPath());
    if (!text) {
        // The result is not checked here because the second read shows whether the save worked. On
        // a first start the caller thus gets back the current persisted values.
        saveSettings();
        text = platform::Storage::readFile(settingsPath());
        if (!text)
            return std::nullopt;
    }
    // Trimming keeps a line break at the end of the file out of the decoder.
    const auto cipher = platform::crypto::base64Decode(text->trimmed());
    if (!cipher)
        return std::nullopt;
    // Needs the key and IV that saveSettings used.
    const auto json = platform::crypto::aesDecrypt(*cipher, m_key, m_iv);
    if (!json)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

void Persistence::mergeSettings(const QJsonObject& record)
{
    // Goes by the table rather than by the record, so a key may be missing from the file without
    // disturbing the others.
    for (const Field& f : kFields) {
        const auto it = record.constFind(QLatin1String(f.name));
        if (it != record.constEnd())
            fromJson(m_settings, f.member, *it);
    }
}

bool Persistence::saveFavourites(const std::optional<QStringList>& list)
{
    // No list and an empty list differ: the first writes the default favourite, the second writes
    // [].
    const QStringList domains = list ? *list : QStringList{m_defaultFavourite};
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(domains)).toJson(QJsonDocument::Compact);
    return platform::Storage::writeFileAtomic(favouritesPath(), json);
}

QStringList Persistence::loadFavourites()
{
    auto bytes = platform::Storage::readFile(favouritesPath());
    if (!bytes) {
        saveFavourites();
        bytes = platform::Storage::readFile(favouritesPath());
        if (!bytes)
            return {};
    }
    QStringList domains;
    // Text that does not parse, or that holds no array, gives an empty list, and the default is
    // not written over it. Entries that are not texts are skipped one by one.
    for (const QJsonValue& v : QJsonDocument::fromJson(*bytes).array())
        if (v.isString())
            domains << v.toString();
    return domains;
}

bool Persistence::doesBookmarkExist(const std::optional<QString>& domain)
{
    return loadFavourites().contains(domain.value_or(m_settings.url), Qt::CaseSensitive);
}

bool Persistence::addBookmark(const std::optional<QString>& domain)
{
    const QString d = domain.value_or(m_settings.url);
    QStringList domains = loadFavourites();
    // Already stored counts as success and costs no write.
    if (domains.contains(d, Qt::CaseSensitive))
        return true;
    domains << d;
    return saveFavourites(domains);
}

} // namespace mod
