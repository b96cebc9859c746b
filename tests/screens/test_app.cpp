/*
 * Starts the whole app on a fake device and checks the state it comes up in: settings, saved
 * files, background, tab bar, status bar, memory output and the way it ends on an unhandled error.
 * Tests that need earlier state write files into the runtime's documents directory before they
 * construct the app, because the constructor reads them. All fields of interest in the settings
 * are flattened to a list of strings, so one comparison covers the record.
 */
#include "mod/app/app.h"
#include "mod/format/persistence.h"
#include "mod/app/memorymonitor.h"
#include "mod/shell/tabbar.h"
#include "platform/services/crypto.h"
#include "platform/services/storage.h"
#include "screens/shell_harness.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Writes the settings file as the app stores it: JSON, AES-128-CBC, Base64.
void writeSettingsFile(const ShellRuntime& s, const QJsonObject& record)
{
    // Key and IV come from the same build configuration the app is given, otherwise it could not
    // decrypt the file.
    const mod::Config config = mod::Config::fromBuild();
    const auto cipher = platform::crypto::aesEncrypt(QJsonDocument(record).toJson(QJsonDocument::Compact),
                                                     config.settingsKey, config.settingsIv);
    ASSERT_TRUE(cipher);
    // The directory may not exist in a new runtime, and the write needs it.
    QDir().mkpath(s.rt.documentsDir);
    ASSERT_TRUE(platform::Storage::writeFileAtomic(QDir(s.rt.documentsDir).filePath(QStringLiteral("torvane.json")),
                                                   platform::crypto::base64Encode(*cipher)));
}

// Every field of the record, so that an unexpected change anywhere shows.
QStringList describe(const mod::Settings& s)
{
    // The value is either a bool or a list of names: false becomes "0", and the names a and b
    // become "a,b".
    auto competitors = [](const mod::CompetitorList& c) {
        return std::holds_alternative<bool>(c) ? QString::number(std::get<bool>(c))
                                               : std::get<QStringList>(c).join(QLatin1Char(','));
    };
    // A list of strings lets a failed comparison show the differing entry. A field added to the
    // settings is compared only once it is added here too. An absent error message gets a text of
    // its own, so it differs from an empty one.
    return {s.defaultfilename,
            QString::number(s.showmem),
            QString::number(s.showRawCallResponse),
            QString::number(s.unitTest),
            s.appVersion,
            s.appVersionDismissed,
            QString::number(s.appVersionDismissedForced),
            s.appStoreID,
            s.landingPage,
            s.usermail,
            s.userpass,
            QString::number(s.registered),
            QString::number(s.pending),
            QString::number(s.alreadyRated),
            QString::number(s.alreadyRatedCount),
            QString::number(s.confirmedPrivacyPolicy),
            s.mykey,
            s.mysecret,
            s.countrycode,
            s.countrycodeRequested,
            QString::number(s.networkerror),
            s.error_message.value_or(QStringLiteral("<absent>")),
            QString::number(s.comparison),
            QString::number(s.comparisonMode),
            s.url,
            s.urlrequested,
            s.url2,
            s.url2requested,
            competitors(s.competitors),
            competitors(s.competitors2)};
}

} // namespace

TEST(Startup, MergesTheSettingsFileAndIgnoresKeysTheRecordLacks)
{
    const mod::Config config = mod::Config::fromBuild();
    // Starts from the defaults and changes only what the configuration and the file supply, so any
    // other difference is an unwanted change.
    mod::Settings expected;
    expected.appStoreID = config.appStoreId;
    expected.landingPage = config.landingPage;
    expected.registered = true;
    expected.countrycode = QStringLiteral("DE");

    // Both rounds expect the same settings, so the strange key must neither be taken over nor stop
    // the known keys from being read.
    for (bool withStrangeKey : {false, true}) {
        SCOPED_TRACE(withStrangeKey);
        ShellRuntime s;
        QJsonObject record{{QStringLiteral("registered"), true}, {QStringLiteral("countrycode"), QStringLiteral("DE")}};
        if (withStrangeKey)
            record.insert(QStringLiteral("favouriteColour"), QStringLiteral("teal"));
        writeSettingsFile(s, record);
        mod::App app(s.rt, config);
        EXPECT_EQ(describe(app.settings), describe(expected));
    }

    // Without a file the app starts from the defaults and writes them.
    ShellRuntime fresh;
    mod::App app(fresh.rt, config);
    // Back to the default values, since no file supplies these two any more.
    expected.registered = false;
    expected.countrycode = QStringLiteral("US");
    EXPECT_EQ(describe(app.settings), describe(expected));
    EXPECT_TRUE(QFile::exists(app.persistence->settingsPath()));
}

// Saves killed halfway through on earlier runs left their temporary files; a start removes
// them before it reads anything, and the saved files read as before.
TEST(Startup, RemovesWhatKilledSavesLeftBehind)
{
    ShellRuntime s;
    // Comes first because the helper also creates the documents directory, which the files opened
    // below need.
    writeSettingsFile(s, QJsonObject{{QStringLiteral("countrycode"), QStringLiteral("DE")}});
    const QDir documents(s.rt.documentsDir);
    // Each name is that of a saved file plus a dot and six letters or digits. "keep.me.ABCDEF" has
    // the same kind of ending but belongs to none of the app's files, so it must survive.
    const QStringList leftovers{"torvane.json.Xy12Ab", "torvane-favourites.json.qWeRtY", "torvane-kept.json.abcdef"};
    for (const QString& name : leftovers + QStringList{"torvane-favourites.json", "keep.me.ABCDEF"}) {
        QFile f(documents.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The real favourites file needs readable content, as the test loads it at the end. The
        // other files only have to exist.
        f.write(name.startsWith(QLatin1String("torvane-favourites")) ? R"(["saved.com"])" : "half a save");
    }

    mod::App app(s.rt, mod::Config::fromBuild());
    for (const QString& name : leftovers)
        EXPECT_FALSE(documents.exists(name)) << name.toStdString();
    EXPECT_TRUE(documents.exists(QStringLiteral("keep.me.ABCDEF")));
    EXPECT_EQ(app.settings.countrycode, QStringLiteral("DE"));
    EXPECT_EQ(app.persistence->loadFavourites(), QStringList{QStringLiteral("saved.com")});
}

TEST(Startup, ShowsTheBackgroundUnderTheTabBar)
{
    ShellRuntime s;
    mod::App app(s.rt, mod::Config::fromBuild());
    platform::Group* root = s.rt.stage->root();
    // The stage draws children in order, so index 0 is the bottom.
    ASSERT_EQ(root->child(0), app.background.data()) << "the background lies under everything";
    EXPECT_EQ(app.background->path(), QStringLiteral("data/img/backgrounds/background.jpg"));
    // The picture is centred on the 320 by 480 content area and reaches past it on all sides: -30
    // + 380 / 2 = 160 and -126 + 732 / 2 = 240.
    EXPECT_EQ(app.background->contentBounds(), QRectF(-30, -126, 380, 732));

    // Finds the tab bar's place among the root's children. The result is -1 if it is not there,
    // which fails the check below just as 0 would, the background's own index.
    const int menuAt = [&] {
        for (int i = 0; i < root->numChildren(); ++i)
            if (root->child(i) == app.menu->menuGroup())
                return i;
        return -1;
    }();
    EXPECT_GT(menuAt, 0);
    // Tabs are numbered from 1, so the valid numbers are 1 to 3.
    EXPECT_EQ(app.menu->tabCount(), 3);
    EXPECT_TRUE(app.menu->tab(1)->selected);
    EXPECT_TRUE(app.menu->tab(1)->active);
    EXPECT_FALSE(app.menu->tab(2)->active);
    EXPECT_FALSE(app.menu->tab(3)->active);
    EXPECT_EQ(app.menu->tab(2)->img->path(), QStringLiteral("data/icons/seo.png"));
    EXPECT_EQ(app.menu->tab(3)->imghover->path(), QStringLiteral("data/icons/links-down.png"));
}

TEST(Startup, StatusBarFollowsTheDevice)
{
    // The style and the black strip vary separately: iphone5 has both and iphone3 neither.
    // android-hdpi appears twice because the same device gets a strip in the simulator only.
    struct Case {
        const char* profile;
        const char* environment;
        bool translucent;
        bool blackStrip;
    } cases[] = {
        {"iphone5", "device", true, true},          {"iphone3", "device", false, false},
        {"android-hdpi", "device", false, false},   {"android-xxhdpi", "device", false, true},
        {"android-hdpi", "simulator", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.environment);
        ShellRuntime s(QString::fromLatin1(c.profile), QString::fromLatin1(c.environment));
        mod::App app(s.rt, mod::Config::fromBuild());
        EXPECT_EQ(app.statusBarStyle == mod::StatusBarStyle::Translucent, c.translucent);
        EXPECT_EQ(!app.statusBar.isNull(), c.blackStrip);
        // The pointer is null on profiles without a strip, which leaves nothing to measure.
        if (app.statusBar) {
            EXPECT_EQ(app.statusBar->contentBounds(),
                      QRectF(0, s.rt.stage->screenOriginY(), 320, s.rt.stage->statusBarHeight()));
            // The last child is drawn on top, so no screen can cover the strip.
            EXPECT_EQ(s.rt.stage->root()->child(s.rt.stage->root()->numChildren() - 1), app.statusBar.data());
        }
        EXPECT_EQ(app.fonts.defaultFont, app.device.android ? "DroidSans" : "Arial");
    }
}

TEST(Startup, MemoryMonitorRunsOnlyWithShowmem)
{
    // Both apps print into this list, so it must still be empty when the second one starts.
    QStringList printed;
    mod::App::Options options;
    options.print = [&](const QString& l) { printed << l; };

    ShellRuntime quiet;
    mod::App plain(quiet.rt, mod::Config::fromBuild(), options);
    // Well over one frame, so a monitor running by mistake would have printed by now.
    quiet.rt.clock.advance(100);
    EXPECT_FALSE(plain.memmonitor);
    EXPECT_TRUE(printed.isEmpty());

    ShellRuntime s;
    options.adjustDefaults = [](mod::Settings& st) { st.showmem = true; };
    mod::App app(s.rt, mod::Config::fromBuild(), options);
    s.rt.stage->grab(); // pictures count once they are drawn
    // Exactly one frame, for which exactly one line is expected.
    s.rt.clock.advance(platform::Clock::FrameMs);
    ASSERT_EQ(printed.size(), 1);
    // The texture figure counts the pictures on screen (the background at least).
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("^mem: \\d+(\\.\\d{1,3})?MB \t (\\d+(\\.\\d{1,3})?)MB$")).match(printed[0]);
    ASSERT_TRUE(m.hasMatch()) << printed[0].toStdString();
    // Group 1 holds the decimals of the first figure, so the texture figure is group 2: in "mem:
    // 12.5MB \t 3.25MB" it is "3.25".
    EXPECT_GT(m.captured(2).toDouble(), 0) << printed[0].toStdString();
}

TEST(Startup, AnErrorNobodyHandlesEndsTheAppAtOnceWithoutAMessage)
{
    // This style starts the test program anew for each death test instead of only forking it,
    // which matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handlers are installed inside the statement, so they exist only in the child process.
    // Leaving a noexcept frame calls std::terminate, which by default aborts, so the exit code
    // shows that the handler ran. The volatile pointer hides from the compiler that the call
    // throws. The pattern "^$" demands an empty error output.
    EXPECT_EXIT(
        {
            mod::installUnhandledErrorHandlers();
            // An exception that leaves a noexcept frame, as one leaving an event handler does.
            void (*volatile thrower)() = [] { throw std::runtime_error("boom"); };
            [&]() noexcept { thrower(); }();
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "^$");
    // By default qFatal prints its text and aborts, so both the exit code and the empty output
    // depend on the installed handler.
    EXPECT_EXIT(
        {
            mod::installUnhandledErrorHandlers();
            qFatal("boom");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "^$");
}
