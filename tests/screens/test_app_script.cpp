// The app driven as a user would: the automation runner plays a script against a freshly
// started app and the dump shows what the user sees.
#include "mod/app/app.h"
#include "mod/shell/tabbar.h"
#include "platform/automation/automation.h"
#include "screens/shell_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Each call builds its own runner and steps the clock by 100 ms at most 100 times, so a script has
// 10 seconds of clock time to finish. The code starts at -1, and a script still running at the end
// leaves it there, which fails the check below just as a failed line does.
int play(ShellRuntime& s, mod::App& app, const QString& script)
{
    // The first hook supplies the app's own state, which the dump command writes under the "app"
    // key.
    platform::Automation automation(s.rt, {[&app] { return app.state(); }, {}});
    int exitCode = -1;
    automation.startText(script, QStringLiteral("script"), [&](int code) { exitCode = code; });
    for (int i = 0; i < 100 && exitCode < 0; ++i)
        s.rt.clock.advance(100);
    EXPECT_EQ(exitCode, platform::Automation::Passed) << automation.failure().toStdString();
    return exitCode;
}

} // namespace

TEST(AppScript, OnlyHomeAnswersUntilTheTabsAreActivated)
{
    ShellRuntime s;
    mod::App app(s.rt, mod::Config::fromBuild());
    const QString dump = s.dir.filePath(QStringLiteral("start.json"));

    // Both taps land on tabs that are not active yet, so home must keep its pressed icon; in the
    // next test the same tap at 160 500 does select a tab. This is an ASSERT because the checks
    // below need the dumped file.
    ASSERT_EQ(play(s, app,
                   QStringLiteral("expect @data/icons/home-down.png\n"
                                  "tap 266 500\n"
                                  "tap 160 500\n"
                                  "expect @data/icons/home-down.png\n"
                                  "expectnot @data/icons/links-down.png\n"
                                  "dump %1\n")
                       .arg(dump)),
              platform::Automation::Passed);

    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    // A missing key gives an empty array here, so the size check also guards the indexing that
    // follows.
    const QJsonArray tabs = root[QStringLiteral("app")][QStringLiteral("tabs")].toArray();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_TRUE(tabs[0][QStringLiteral("selected")].toBool());
    EXPECT_FALSE(tabs[1][QStringLiteral("selected")].toBool());
    EXPECT_FALSE(tabs[2][QStringLiteral("selected")].toBool());
    const QJsonArray shown = root[QStringLiteral("display")][QStringLiteral("children")].toArray();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0][QStringLiteral("path")].toString(), QStringLiteral("data/img/backgrounds/background.jpg"));
}

TEST(AppScript, ATapOnAnActiveTabSelectsIt)
{
    ShellRuntime s;
    mod::App app(s.rt, mod::Config::fromBuild());
    app.menu->activateAll();
    // The Android menu that start-up opens and closes again fades its dimming out first.
    s.rt.clock.advance(100);
    // play checks the exit code itself, so its result can be dropped here.
    play(s, app,
         QStringLiteral("tap 160 500\n"
                        "expect @data/icons/seo-down.png\n"
                        "expectnot @data/icons/home-down.png\n"
                        "expect @data/icons/home.png\n"));
}
