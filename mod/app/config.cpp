/*
 * Gathers the string macros of the build into one Config value, so the rest of the program reads
 * fields instead of macros.
 */
#include "mod/app/config.h"

#include "config_values.h"

namespace mod {

Config Config::fromBuild()
{
    Config c;
    c.apiHost = QStringLiteral(QUILLON_API_HOST);
    c.accessToken = QStringLiteral(QUILLON_API_TOKEN);
    // The array takes its length from the literal, so the key and the vector must each be spelled
    // as exactly 16 bytes.
    c.settingsKey = QByteArrayLiteral(QUILLON_SETTINGS_KEY);
    c.settingsIv = QByteArrayLiteral(QUILLON_SETTINGS_IV);
    c.packageId = QStringLiteral(QUILLON_PACKAGE_ID);
    c.appStoreId = QStringLiteral(QUILLON_APPSTORE_ID);
    c.landingPage = QStringLiteral(QUILLON_LANDING_PAGE);
    c.website = QStringLiteral(QUILLON_WEBSITE);
    c.twitter = QStringLiteral(QUILLON_TWITTER);
    c.blog = QStringLiteral(QUILLON_BLOG);
    c.facebookId = QStringLiteral(QUILLON_FACEBOOK_ID);
    c.facebookUrl = QStringLiteral(QUILLON_FACEBOOK_URL);
    c.terms = QStringLiteral(QUILLON_TERMS);
    c.iconHost = QStringLiteral(QUILLON_ICON_HOST);
    c.serviceWord = QStringLiteral(QUILLON_SERVICE_WORD);
    c.exampleDomain = QStringLiteral(QUILLON_EXAMPLE_DOMAIN);
    c.defaultFavourite = QStringLiteral(QUILLON_DEFAULT_FAVOURITE);
    // caFile is the one field not set here; it stays empty unless the caller fills it.
    return c;
}

} // namespace mod
