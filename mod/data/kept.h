#pragma once
// The last analyses kept for reading offline: the records each analysis page received, per
// domain (or domain pair), country and mode, with the time they arrived. One JSON file in
// the documents folder, replaced atomically, holding the ten most recent analyses. It holds
// interpreted figures only: no request URL, so no access token, and it is never sent.
#include "mod/data/callrecord.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace mod {

struct Settings;

struct KeptCall {
    QString name;
    bool clone = false;
    bool err = false;
    Value value;
    Extra extra;
};

struct KeptPage {
    QDateTime arrived;
    std::vector<KeptCall> calls;
};

struct KeptAnalysis {
    QString key;
    QDateTime savedAt;                 // when its first page arrived
    std::map<QString, KeptPage> pages; // by page record name ("seo" .. "links3")
};

class KeptAnalyses {
public:
    static constexpr const char* kFile = "torvane-kept.json";
    static constexpr int Limit = 10;

    // path: the file in the documents folder.
    explicit KeptAnalyses(QString path);

    // The analysis the settings describe: mode, requested country and domain(s).
    static QString keyOf(const Settings& s);
    // The page records whose answers are kept: those of the analysis pages.
    static bool isKeptPage(const QString& page);
    // "Saved 23 Dec 2026, 14:05", in local time.
    static QString savedLine(const QDateTime& at);

    // Puts the analysis first, replacing one of the same key and dropping those beyond the
    // limit. False (old file kept) when it cannot be written.
    bool keep(const KeptAnalysis& analysis);
    std::optional<KeptAnalysis> find(const QString& key) const;
    // Keys, most recent first; a missing or broken file holds none.
    QStringList keys() const;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace mod
