#pragma once
// The one record of configuration and run-time state. Every module reads and writes its
// fields directly; the persisted subset goes through the settings file.
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace mod {

struct Country {
    QString name;
    QString code;
};

// The selectable countries, in display order.
const std::vector<Country>& countries();

// Competitor domains as the web API gave them: a list, or a bare flag.
using CompetitorList = std::variant<QStringList, bool>;

struct Settings {
    QString defaultfilename = QStringLiteral("torvane.json");
    bool showmem = false;
    bool showRawCallResponse = false;
    bool unitTest = false;
    QString appVersion = QStringLiteral(QUILLON_VERSION);          // the build's
    QString appVersionDismissed = QStringLiteral(QUILLON_VERSION); // persisted
    bool appVersionDismissedForced = false;                        // persisted
    QString appStoreID;                                            // from the build
    QString landingPage;                                           // from the build
    QString usermail;                                              // persisted
    QString userpass;                                              // memory only
    bool registered = false;                                       // persisted
    bool pending = false;                                          // persisted
    bool alreadyRated = false;                                     // persisted
    int alreadyRatedCount = 0;                                     // persisted
    bool confirmedPrivacyPolicy = false;                           // persisted
    QString mykey;                                                 // persisted, carried unchanged
    QString mysecret;                                              // persisted, carried unchanged
    QString countrycode = QStringLiteral("US");                    // persisted
    QString countrycodeWL;                                         // the country of the winners and losers shown
    QString countrycodeRequested = QStringLiteral("US");
    bool networkerror = false;
    std::optional<QString> error_message;
    bool comparison = false;
    bool comparisonMode = false;
    QString url;
    QString urlrequested;
    QString url2;
    QString url2requested;
    CompetitorList competitors = QStringList{};
    CompetitorList competitors2 = QStringList{};
};

} // namespace mod
