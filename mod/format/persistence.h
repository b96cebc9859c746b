#pragma once
// The settings file (encrypted JSON of the persistent keys) and the favourites file (a plain
// JSON list of domains) in the documents folder, and the merge of a read file into the
// settings record.
#include "mod/app/config.h"
#include "mod/app/settings.h"
#include "platform/services/storage.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace mod {

class Persistence {
public:
    static constexpr const char* kFavouritesFile = "torvane-favourites.json";

    Persistence(Settings& settings, const Config& config, platform::Storage& storage);

    // Replaces the settings file with the persistent keys of the record; false (old file
    // kept) when it cannot be written.
    bool saveSettings();
    // The record in the settings file. A missing file is first written from the current
    // record. Nothing when it cannot be read, decoded, decrypted or parsed; such a file is
    // left in place until the next save replaces it.
    std::optional<QJsonObject> loadSettings();
    // Copies every member whose name is a key of the record and whose JSON type fits the
    // key's type; other members are ignored.
    void mergeSettings(const QJsonObject& record);

    // Replaces the favourites file; with no list, with the default list. False when it
    // cannot be written.
    bool saveFavourites(const std::optional<QStringList>& list = std::nullopt);
    // The bookmarked domains; a missing file is first written with the default list.
    QStringList loadFavourites();
    // Whether the favourites hold the domain exactly (case included); `url` when not given.
    bool doesBookmarkExist(const std::optional<QString>& domain = std::nullopt);
    // Appends the domain (`url` when not given) unless it is there already. True when the
    // favourites file holds it afterwards.
    bool addBookmark(const std::optional<QString>& domain = std::nullopt);

    // Removes the temporary files that saves of the settings, favourites and kept analyses
    // left in the documents folder when the app was killed in the middle of one; at start,
    // before any save runs. Returns how many there were.
    int removeUnfinishedSaves();

    QString settingsPath() const;
    QString favouritesPath() const;

private:
    Settings& m_settings;
    QByteArray m_key;
    QByteArray m_iv;
    QString m_defaultFavourite;
    platform::Storage& m_storage;
};

} // namespace mod
