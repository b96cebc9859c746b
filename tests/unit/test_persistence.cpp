/*
 * Checks how settings and favourites are kept on disk, using real files in a temporary folder. A
 * shared fixture ties one settings record, the build's configuration and a storage to a
 * persistence object. The tests change the record and save it, then either inspect the raw bytes
 * or load them back. Loading settings yields a JSON record, which a separate merge step copies
 * into the settings. Failures are provoked with a file size limit, damaged contents and folders
 * standing where files belong, and the old bytes must then still be there.
 */
#include "mod/format/persistence.h"
#include "platform/services/crypto.h"
#include "platform/services/storage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "unit/file_size_limit.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

using mod::Persistence;
using mod::Settings;
using platform::Storage;

namespace {

// The complete key set of a saved settings file. The test that decrypts the file sorts both lists
// before comparing them, so the order here is free, but a key added to or dropped from the saved
// object has to change here too.
const QStringList kPersisted{
    "countrycode",
    "mykey",
    "mysecret",
    "appVersionDismissed",
    "appVersionDismissedForced",
    "alreadyRated",
    "alreadyRatedCount",
    "usermail",
    "registered",
    "pending",
    "confirmedPrivacyPolicy",
};

// Returns a marker text when the file can't be opened, so a missing file is not mistaken for an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes directly to the path instead of through the atomic writer, so a test can plant any
// content. ASSERT_TRUE needs a void function and leaves only this one: after a failed open the
// calling test is marked as failed but goes on.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// GoogleTest builds a new fixture for each test, so no files or settings carry over. The order of
// the members matters: m_storage takes its paths from m_dir, and m_files is built from the three
// members before it. Destruction runs in reverse, so the folder is deleted last.
class Files : public ::testing::Test {
protected:
    // Hidden entries are listed too, so a leftover temporary file is noticed even if its name
    // starts with a dot.
    QStringList documentsEntries() const
    {
        return QDir(m_storage.documentsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // A settings file as another build (or anything else) might have left it.
    QByteArray encryptedFile(const QByteArray& json, const QByteArray& key) const
    {
        // Encrypts first and encodes afterwards, the reverse of what a load has to do. The result
        // of aesEncrypt is dereferenced directly, so the key has to be one it accepts.
        return platform::crypto::base64Encode(*platform::crypto::aesEncrypt(json, key, m_config.settingsIv));
    }

    QTemporaryDir m_dir;
    Storage m_storage{m_dir.filePath("documents"), m_dir.filePath("tmp")};
    mod::Config m_config = mod::Config::fromBuild();
    // Tests change this object after m_files is built and then save without passing it again:
    // m_files works on this very record, not on a copy.
    Settings m_settings;
    Persistence m_files{m_settings, m_config, m_storage};
};

} // namespace

TEST_F(Files, StorageCreatesItsFoldersAndKeepsNamesInsideThem)
{
    EXPECT_TRUE(m_storage.isReady());
    // QTemporaryDir makes only the parent folder, so both subfolders must come from the
    // construction of m_storage.
    EXPECT_TRUE(QDir(m_dir.filePath("documents")).exists());
    EXPECT_TRUE(QDir(m_dir.filePath("tmp")).exists());
    EXPECT_EQ(m_storage.documentPath("torvane.json"), m_dir.filePath("documents/torvane.json"));
    EXPECT_EQ(m_storage.temporaryPath("example.com.png"), m_dir.filePath("tmp/example.com.png"));
    // A refused name gives an empty path. The backslash is refused as well, although Linux allows
    // it in a file name.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"})
        EXPECT_TRUE(m_storage.temporaryPath(name).isEmpty()) << name;
}

TEST_F(Files, AtomicWriteReplacesOrKeepsTheOldContent)
{
    const QString path = m_storage.documentPath("f.txt");
    ASSERT_TRUE(Storage::writeFileAtomic(path, "old"));
    ASSERT_TRUE(Storage::writeFileAtomic(path, "new content"));
    EXPECT_EQ(Storage::readFile(path), QByteArray("new content"));

    {
        // The write of 100000 bytes can't complete under this limit. The braces confine the limit
        // to this one call.
        const FileSizeLimit limit(4);
        EXPECT_FALSE(Storage::writeFileAtomic(path, QByteArray(100000, 'x')));
    }
    // Neither the new bytes nor a cut-off part of them may appear under the final name.
    EXPECT_EQ(Storage::readFile(path), QByteArray("new content"));
    EXPECT_EQ(documentsEntries(), QStringList{"f.txt"}); // no temporary file left behind

    const QString blocker = m_storage.documentPath("plain-file");
    writeRaw(blocker, "x");
    EXPECT_FALSE(Storage::writeFileAtomic(blocker + "/below", "x")); // parent is a regular file
    ASSERT_TRUE(QDir(m_storage.documentsDir()).mkdir("folder"));
    EXPECT_FALSE(Storage::writeFileAtomic(m_storage.documentPath("folder"), "x"));
    EXPECT_TRUE(QDir(m_storage.documentPath("folder")).exists());
    EXPECT_FALSE(Storage::readFile(m_storage.documentPath("missing")));
}

// What a save killed between writing and renaming leaves: "NAME.XXXXXX" beside the file.
// Only those of the app's own three files go; every other name stays, however close.
TEST_F(Files, UnfinishedSavesAreRemovedAndNothingElse)
{
    // Each is one of the three file names, a dot and exactly six ASCII letters or digits.
    const QStringList leftovers{"torvane.json.AbC123", "torvane-favourites.json.qWeRtY", "torvane-kept.json.ZZZZZZ",
                                "torvane.json.000000"};
    // Near misses: five or seven characters after the dot, a hyphen or a non-ASCII letter among
    // the six, a capital or an extra letter at the start, or text after the suffix. A looser
    // pattern would take some of them; an unescaped dot, for example, would match
    // torvane.jsonXABCDEF.
    const QStringList others{
        "torvane.json",
        "torvane-favourites.json",
        "torvane-kept.json", // the saved files themselves
        "torvane.json.bak",
        "torvane.json.ABCDE",
        "torvane.json.ABCDEFG",
        "torvane.json.AB-DEF",
        "torvane.json.AB\u00e9DEF",
        "Torvane.json.ABCDEF",
        "xtorvane.json.ABCDEF",
        "torvane.jsonXABCDEF",
        "other.json.ABCDEF",
        ".ABCDEF",
        "torvane.json.ABCDEF.png",
        "notes.txt",
    };
    for (const QString& name : leftovers + others)
        writeRaw(m_storage.documentPath(name), "x");
    // A folder of such a name and a file of it in the temporary folder are not saves.
    ASSERT_TRUE(QDir().mkpath(m_storage.documentPath("torvane.json.FOLDER") + "/inside"));
    writeRaw(m_storage.temporaryPath("torvane.json.AbC123"), "x");

    // The result counts the removed files: 4 here, and 0 on the second call below because nothing
    // is left to remove.
    EXPECT_EQ(m_files.removeUnfinishedSaves(), leftovers.size());
    QStringList expected = others;
    expected << "torvane.json.FOLDER";
    // Both lists are sorted the same way because entryList may order upper and lower case
    // differently, as with Torvane and torvane.
    expected.sort();
    QStringList entries = documentsEntries();
    entries.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(QFile::exists(m_storage.temporaryPath("torvane.json.AbC123")));
    EXPECT_EQ(readAll(m_storage.documentPath("torvane.json")), "x");
    EXPECT_EQ(m_files.removeUnfinishedSaves(), 0);

    // A file name that is no plain name never widens what is removed.
    EXPECT_EQ(m_storage.removeUnfinishedWrites({"", "..", "../documents"}), 0);
    EXPECT_EQ(documentsEntries().size(), expected.size());
}

TEST_F(Files, SettingsRoundTripRestoresOnlyThePersistedKeys)
{
    // A value equal to its default would pass even if its key were never saved, so a key added to
    // this test needs a value that differs from the default.
    m_settings.countrycode = "GB";
    m_settings.mykey = "k1";
    m_settings.mysecret = "s1";
    m_settings.appVersionDismissed = "1.3.0";
    m_settings.appVersionDismissedForced = true;
    m_settings.alreadyRated = true;
    m_settings.alreadyRatedCount = 4;
    m_settings.usermail = "a@b.example";
    m_settings.registered = true;
    m_settings.pending = true;
    m_settings.confirmedPrivacyPolicy = true;
    // These two are not among the persisted keys, so they must still be empty in the restored
    // record.
    m_settings.userpass = "secret password";
    m_settings.url = "example.com";
    ASSERT_TRUE(m_files.saveSettings());

    // A second record and persistence object on the same storage act as the next start of the
    // program: only what went through the file can arrive in restored.
    Settings restored;
    Persistence again(restored, m_config, m_storage);
    const auto record = again.loadSettings();
    ASSERT_TRUE(record);
    again.mergeSettings(*record);
    EXPECT_EQ(restored.countrycode, "GB");
    EXPECT_EQ(restored.mykey, "k1");
    EXPECT_EQ(restored.mysecret, "s1");
    EXPECT_EQ(restored.appVersionDismissed, "1.3.0");
    EXPECT_TRUE(restored.appVersionDismissedForced);
    EXPECT_TRUE(restored.alreadyRated);
    EXPECT_EQ(restored.alreadyRatedCount, 4);
    EXPECT_EQ(restored.usermail, "a@b.example");
    EXPECT_TRUE(restored.registered);
    EXPECT_TRUE(restored.pending);
    EXPECT_TRUE(restored.confirmedPrivacyPolicy);
    EXPECT_EQ(restored.userpass, "");
    EXPECT_EQ(restored.url, "");
}

TEST_F(Files, SettingsFileIsBase64OfAnEncryptedObjectOfTheElevenKeys)
{
    m_settings.userpass = "secret password";
    ASSERT_TRUE(m_files.saveSettings());
    const QByteArray text = readAll(m_files.settingsPath());
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9+/]+=*$").match(QString::fromLatin1(text)).hasMatch());
    // US is the default country code, so this looks for a value of the record lying readable in
    // the file.
    EXPECT_FALSE(text.contains("US"));

    // Undoes the save by hand: Base64 first, then AES with the configured key and IV, which leaves
    // the JSON text.
    const auto json = platform::crypto::aesDecrypt(*platform::crypto::base64Decode(text), m_config.settingsKey,
                                                   m_config.settingsIv);
    ASSERT_TRUE(json);
    const QJsonDocument doc = QJsonDocument::fromJson(*json);
    ASSERT_TRUE(doc.isObject());
    QStringList keys = doc.object().keys();
    keys.sort();
    QStringList expected = kPersisted;
    expected.sort();
    // Whole lists are compared, so an extra key fails the test just as a missing one does.
    EXPECT_EQ(keys, expected);
    // Searches the decrypted text itself, so the password can't hide under another key or inside
    // another value.
    EXPECT_FALSE(json->contains("secret password"));
}

TEST_F(Files, FirstStartCreatesTheSettingsFileFromTheDefaults)
{
    EXPECT_FALSE(QFile::exists(m_files.settingsPath()));
    // With no file present, the load writes one and still returns a record. A damaged file is
    // treated differently: it gives no record and is left alone.
    const auto record = m_files.loadSettings();
    ASSERT_TRUE(record);
    EXPECT_TRUE(QFile::exists(m_files.settingsPath()));
    EXPECT_EQ((*record)["countrycode"].toString(), "US");
    // toBool(true) yields true when the key is missing or not a boolean, so only a stored false
    // passes.
    EXPECT_EQ((*record)["registered"].toBool(true), false);
    EXPECT_FALSE(QFile::exists(m_files.favouritesPath())); // made only when first needed
}

TEST_F(Files, UnreadableSettingsFilesLeaveTheDefaultsAndStayUntilTheNextSave)
{
    // Registered is true in the good file and in the text below, the opposite of the default, so
    // content accepted by mistake would show in fresh.registered.
    m_settings.registered = true;
    ASSERT_TRUE(m_files.saveSettings());
    const QByteArray good = readAll(m_files.settingsPath());
    const QByteArray registered = R"({"registered":true,"countrycode":"DE"})";

    // The two truncated cases differ in length. Twenty Base64 characters decode to 15 bytes, one
    // short of an AES block, while the other case keeps exactly 16, so its length alone doesn't
    // give the cut away.
    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "this is not base64 !!"},
        {"truncated", good.left(20)},
        {"truncated on a block", platform::crypto::base64Encode(platform::crypto::base64Decode(good)->left(16))},
        {"another key", encryptedFile(registered, "0123456789abcdef")},
        {"not JSON", encryptedFile("registered=true", m_config.settingsKey)},
        {"JSON but not an object", encryptedFile("[true]", m_config.settingsKey)},
        {"plain JSON", registered},
    };
    for (const auto& c : cases) {
        writeRaw(m_files.settingsPath(), c.content);
        Settings fresh;
        Persistence files(fresh, m_config, m_storage);
        const auto record = files.loadSettings();
        EXPECT_FALSE(record) << c.what;
        // Not expected to run; it lets a record returned by mistake reach the check of registered
        // below.
        if (record)
            files.mergeSettings(*record);
        EXPECT_FALSE(fresh.registered) << c.what;
        // Equal bytes show that the load did not put defaults in place of the damaged file.
        EXPECT_EQ(readAll(files.settingsPath()), c.content) << c.what;
    }

    ASSERT_TRUE(m_files.saveSettings());
    EXPECT_TRUE(m_files.loadSettings());
}

TEST_F(Files, MergeCopiesOnlyMembersOfAFittingType)
{
    using Check = std::function<bool(const Settings&)>;
    // Nothing is converted: 1 and "true" are not booleans, "3" is not a number and null is not a
    // text. 2.5 has a fraction and 1e12 lies far above 2147483647, the largest 32-bit integer, so
    // both leave the count at 0.
    struct Case {
        const char* json;
        Check holds;
    } cases[] = {
        {R"({"registered":true})", [](const Settings& s) { return s.registered; }},
        {R"({"registered":"true"})", [](const Settings& s) { return !s.registered; }},
        {R"({"registered":1})", [](const Settings& s) { return !s.registered; }},
        {R"({"countrycode":"DE"})", [](const Settings& s) { return s.countrycode == "DE"; }},
        {R"({"countrycode":49})", [](const Settings& s) { return s.countrycode == "US"; }},
        {R"({"countrycode":null})", [](const Settings& s) { return s.countrycode == "US"; }},
        {R"({"alreadyRatedCount":3})", [](const Settings& s) { return s.alreadyRatedCount == 3; }},
        {R"({"alreadyRatedCount":2.5})", [](const Settings& s) { return s.alreadyRatedCount == 0; }},
        {R"({"alreadyRatedCount":"3"})", [](const Settings& s) { return s.alreadyRatedCount == 0; }},
        {R"({"alreadyRatedCount":1e12})", [](const Settings& s) { return s.alreadyRatedCount == 0; }},
        // A key the record has but does not persist is still taken, as any key of the record is.
        {R"({"showmem":true})", [](const Settings& s) { return s.showmem; }},
        {R"({"competitors":["a.com","b.com"]})",
         [](const Settings& s) {
             // A list is taken whole or not at all: in the next case a single number among the
             // texts leaves it empty.
             return std::get<QStringList>(s.competitors) == QStringList{"a.com", "b.com"};
         }},
        {R"({"competitors":["a.com",3]})",
         [](const Settings& s) { return std::get<QStringList>(s.competitors).isEmpty(); }},
        {R"({"competitors2":false})", [](const Settings& s) { return !std::get<bool>(s.competitors2); }},
        {R"({"error_message":"bad"})", [](const Settings& s) { return s.error_message == "bad"; }},
        {R"({"notAKey":"DE","Registered":true})",
         [](const Settings& s) { return !s.registered && s.countrycode == "US"; }},
    };
    // Each case starts from a fresh record, so a refused member shows as its default. Keys are
    // matched by exact case, which is why Registered doesn't set registered.
    for (const auto& c : cases) {
        Settings s;
        Persistence files(s, m_config, m_storage);
        files.mergeSettings(QJsonDocument::fromJson(c.json).object());
        EXPECT_TRUE(c.holds(s)) << c.json;
    }
}

TEST_F(Files, FailedSaveKeepsTheOldFiles)
{
    m_settings.countrycode = "DE";
    ASSERT_TRUE(m_files.saveSettings());
    ASSERT_TRUE(m_files.addBookmark("a.com"));
    const QByteArray settingsBefore = readAll(m_files.settingsPath());
    const QByteArray favouritesBefore = readAll(m_files.favouritesPath());
    // Changed in memory only. The failing save below would write FR, and the file must keep DE.
    m_settings.countrycode = "FR";
    {
        const FileSizeLimit noWrites(0);
        EXPECT_FALSE(m_files.saveSettings());
        EXPECT_FALSE(m_files.addBookmark("b.com"));
    }
    EXPECT_EQ(readAll(m_files.settingsPath()), settingsBefore);
    EXPECT_EQ(readAll(m_files.favouritesPath()), favouritesBefore);
    // A bookmark whose save failed must not be reported as present afterwards.
    EXPECT_FALSE(m_files.doesBookmarkExist("b.com"));
    // The two entries are the settings file and the favourites file.
    EXPECT_EQ(documentsEntries().size(), 2); // no temporary files left behind

    // A settings path taken by a folder cannot be written either.
    m_settings.defaultfilename = "folder";
    ASSERT_TRUE(QDir(m_storage.documentsDir()).mkdir("folder"));
    EXPECT_FALSE(m_files.saveSettings());
    // A folder in that place is not treated like a missing file, for which the load would create
    // defaults and succeed.
    EXPECT_FALSE(m_files.loadSettings());
}

TEST_F(Files, FavouritesStartWithTheDefaultAndAddCaseSensitively)
{
    EXPECT_FALSE(QFile::exists(m_files.favouritesPath()));
    // The first load also creates the file, so the default entry is stored and not merely
    // reported.
    EXPECT_EQ(m_files.loadFavourites(), QStringList{m_config.defaultFavourite});
    EXPECT_TRUE(QFile::exists(m_files.favouritesPath()));
    EXPECT_TRUE(m_files.doesBookmarkExist(m_config.defaultFavourite));

    EXPECT_TRUE(m_files.addBookmark("example.com"));
    const QByteArray once = readAll(m_files.favouritesPath());
    // Adding an entry that is already there succeeds and leaves the bytes unchanged, so true means
    // that the site is on the list, not that it was just added.
    EXPECT_TRUE(m_files.addBookmark("example.com"));
    EXPECT_EQ(readAll(m_files.favouritesPath()), once);

    EXPECT_FALSE(m_files.doesBookmarkExist("Example.com"));
    EXPECT_TRUE(m_files.addBookmark("Example.com"));
    // Called without an argument, the lookup and the add both use the url of the settings record.
    m_settings.url = "third.example";
    EXPECT_FALSE(m_files.doesBookmarkExist());
    EXPECT_TRUE(m_files.addBookmark());
    EXPECT_TRUE(m_files.doesBookmarkExist());

    // New entries go to the end, so the list keeps the order in which they were added.
    const QStringList expected{m_config.defaultFavourite, "example.com", "Example.com", "third.example"};
    EXPECT_EQ(m_files.loadFavourites(), expected);
}

TEST_F(Files, SaveFavouritesWritesTheGivenOrDefaultList)
{
    ASSERT_TRUE(m_files.saveFavourites(QStringList{"b.com", "a.com"}));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(m_files.loadFavourites(), (QStringList{"b.com", "a.com"}));
    // An empty list is valid content and loads as empty. The default comes in only when no list is
    // passed or no file exists.
    ASSERT_TRUE(m_files.saveFavourites(QStringList{}));
    EXPECT_EQ(m_files.loadFavourites(), QStringList{});
    ASSERT_TRUE(m_files.saveFavourites());
    EXPECT_EQ(m_files.loadFavourites(), QStringList{m_config.defaultFavourite});
}
