#pragma once
// The two contents the save loop alternates between, and the test tells apart: a small
// and a large one, so a kill meets writes of either size.
#include "mod/settings.h"

#include <QStringList>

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

} // namespace savekill
