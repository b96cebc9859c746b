#pragma once
// Build-time settings (CMake cache values), with the development overrides of the
// command line. Keys and the token are never printed or logged.
#include <QString>

namespace mod {

struct Config {
    QString apiHost; // without "/v3/"
    QString accessToken;
    QByteArray settingsKey; // AES-128: 16 bytes
    QByteArray settingsIv;  // 16 bytes
    QString packageId;
    QString appStoreId;
    QString landingPage;
    QString website;
    QString twitter;
    QString blog;
    QString facebookId;
    QString facebookUrl;
    QString terms;
    QString iconHost;
    QString serviceWord;
    QString exampleDomain;
    QString defaultFavourite;
    QString caFile; // extra trusted CA (development against a local stand-in)

    // The values compiled into this build.
    static Config fromBuild();
    // The web API base: host + "/v3/".
    QString apiBase() const { return apiHost + QStringLiteral("/v3/"); }
};

} // namespace mod
