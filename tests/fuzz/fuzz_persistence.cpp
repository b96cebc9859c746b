// The settings and favourites decoders, and a save and load of what they read. The first
// byte of an input picks the file: 's' the settings file as stored (base64 of the cipher),
// 'j' the settings record in the clear (encrypted here with the build's key, so the
// decoder's JSON and merge steps are reached), anything else the favourites file; the rest
// is the file. Whatever a file holds, what the app read from it must come back unchanged
// after the app saves it and reads it again.
#include "fuzz_check.h"
#include "fuzz_folder.h"

#include "mod/app/config.h"
#include "mod/format/persistence.h"
#include "platform/services/crypto.h"

#include <QByteArray>

namespace {

struct Folder {
    platform::Storage storage{fuzzFolder().filePath(QStringLiteral("documents")),
                              fuzzFolder().filePath(QStringLiteral("tmp"))};
    mod::Config config = mod::Config::fromBuild();
};

Folder& folder()
{
    static Folder f;
    return f;
}

bool samePersisted(const mod::Settings& a, const mod::Settings& b)
{
    return a.appVersionDismissed == b.appVersionDismissed && a.appVersionDismissedForced == b.appVersionDismissedForced
        && a.usermail == b.usermail && a.registered == b.registered && a.pending == b.pending
        && a.alreadyRated == b.alreadyRated && a.alreadyRatedCount == b.alreadyRatedCount
        && a.confirmedPrivacyPolicy == b.confirmedPrivacyPolicy && a.mykey == b.mykey && a.mysecret == b.mysecret
        && a.countrycode == b.countrycode;
}

void settingsRoundTrip(const QByteArray& file)
{
    Folder& f = folder();
    mod::Settings read;
    mod::Persistence files(read, f.config, f.storage);
    FUZZ_CHECK(platform::Storage::writeFileAtomic(files.settingsPath(), file), "the fixture writes the file");
    if (const auto record = files.loadSettings())
        files.mergeSettings(*record);
    FUZZ_CHECK(files.saveSettings(), "the settings save");
    const auto saved = platform::Storage::readFile(files.settingsPath());

    mod::Settings again;
    mod::Persistence reread(again, f.config, f.storage);
    const auto record = reread.loadSettings();
    FUZZ_CHECK(record.has_value(), "a saved settings file reads back");
    reread.mergeSettings(*record);
    FUZZ_CHECK(samePersisted(read, again), "the saved settings read back as they were");
    FUZZ_CHECK(reread.saveSettings() && platform::Storage::readFile(files.settingsPath()) == saved,
               "saving what was read back writes the same file");
}

void favouritesRoundTrip(const QByteArray& file)
{
    Folder& f = folder();
    mod::Settings settings;
    mod::Persistence files(settings, f.config, f.storage);
    FUZZ_CHECK(platform::Storage::writeFileAtomic(files.favouritesPath(), file), "the fixture writes the file");
    const QStringList domains = files.loadFavourites();
    FUZZ_CHECK(files.saveFavourites(domains), "the favourites save");
    FUZZ_CHECK(files.loadFavourites() == domains, "the saved favourites read back as they were");
    for (const QString& d : domains)
        FUZZ_CHECK(files.doesBookmarkExist(d), "every read favourite is found");
    FUZZ_CHECK(files.addBookmark(QStringLiteral("added.example"))
                   && files.doesBookmarkExist(QStringLiteral("added.example")),
               "a bookmark added to any list is kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(bytes) + 1, qsizetype(size - 1));
    switch (bytes[0]) {
    case 's':
        settingsRoundTrip(file);
        break;
    case 'j': {
        const mod::Config& c = folder().config;
        const auto cipher = platform::crypto::aesEncrypt(file, c.settingsKey, c.settingsIv);
        FUZZ_CHECK(cipher.has_value(), "any text encrypts");
        settingsRoundTrip(platform::crypto::base64Encode(*cipher));
        break;
    }
    default:
        favouritesRoundTrip(file);
    }
    return 0;
}
