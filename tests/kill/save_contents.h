#pragma once
// The two contents the save loop alternates between, and the test tells apart: a small
// and a large one, so a kill meets writes of either size.
#include "mod/data/kept.h"
#include "mod/app/settings.h"

#include <QStringList>
#include <QDateTime>

namespace savekill {

inline void fill(mod::Settings& s, int which)
{
    s.usermail = which ? QStringLiteral("new@example.com") : QStringLiteral("old@example.com");
    s.registered = which;
    s.alreadyRatedCount = which ? 41 : 3;
    s.countrycode = which ? QStringLiteral("DE") : QStringLiteral("US");
    s.mykey = which ? QString(20000, QLatin1Char('k')) : QStringLiteral("key");
}

inline QStringList favourites(int which)
{
    QStringList list{QStringLiteral("quillon.example")};
    for (int i = 0; i < (which ? 3000 : 2); ++i)
        list << QStringLiteral("domain%1.example").arg(i);
    return list;
}

// The kept analysis: the same one each time (so each save replaces it in one write), with
// two rows or two thousand.
inline const QString keptKey = QStringLiteral("default|US|quillon.example");

inline mod::KeptAnalysis keptAnalysis(int which)
{
    mod::KeptAnalysis a;
    a.key = keptKey;
    a.savedAt = QDateTime::fromSecsSinceEpoch(which ? 1798030000 : 1798020000, Qt::UTC);
    mod::KeptCall call;
    call.name = QStringLiteral("rankings");
    call.value = mod::Value(which ? 2000 : 2);
    for (int i = 0; i < (which ? 2000 : 2); ++i)
        call.extra.rows.push_back({{QStringLiteral("domain"), mod::Value(QStringLiteral("domain%1.example").arg(i))}});
    a.pages[QStringLiteral("seo4")] = mod::KeptPage{a.savedAt, {call}};
    return a;
}

} // namespace savekill
