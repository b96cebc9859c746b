// Start-up order of the app, and nothing else: flags, Qt, fonts, the platform runtime,
// the application context, and the automation runner when a script is given.
#include "mod/app.h"
#include "mod/config.h"
#include "platform/automation.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/net_qt.h"
#include "platform/runtime.h"
#include "platform/stage.h"
#include "views/registry.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct Flags {
    QString device = QStringLiteral("iphone5");
    QString environment = QStringLiteral("simulator");
    bool headless = false;
    bool showmem = false;
    bool fastTime = false;
    QString script;
    QString dataDir;
    QString api;
    QString iconHost;
    QString caFile;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: quillon [--device %s] [--environment simulator|device] [--headless] "
                 "[--script FILE] [--data-dir DIR] [--api URL] [--icon-host URL] [--ca-file PEM] "
                 "[--showmem] [--fast-time]\n",
                 platform::deviceProfileNames().join(QLatin1Char('|')).toUtf8().constData());
}

// Reads the flags from the raw arguments, before Qt exists (--headless has to choose
// Qt's platform plugin first).
std::optional<Flags> parse(int argc, char** argv)
{
    Flags f;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](QString& out) {
            if (i + 1 >= argc)
                return false;
            out = QString::fromLocal8Bit(argv[++i]);
            return true;
        };
        bool ok = true;
        if (arg == QLatin1String("--headless"))
            f.headless = true;
        else if (arg == QLatin1String("--showmem"))
            f.showmem = true;
        else if (arg == QLatin1String("--fast-time"))
            f.fastTime = true;
        else if (arg == QLatin1String("--device"))
            ok = value(f.device) && platform::deviceProfile(f.device).has_value();
        else if (arg == QLatin1String("--environment"))
            ok = value(f.environment)
                && (f.environment == QLatin1String("simulator") || f.environment == QLatin1String("device"));
        else if (arg == QLatin1String("--script"))
            ok = value(f.script);
        else if (arg == QLatin1String("--data-dir"))
            ok = value(f.dataDir);
        else if (arg == QLatin1String("--api"))
            ok = value(f.api);
        else if (arg == QLatin1String("--icon-host"))
            ok = value(f.iconHost);
        else if (arg == QLatin1String("--ca-file"))
            ok = value(f.caFile);
        else
            ok = false;
        if (!ok)
            return std::nullopt;
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Flags> flags = parse(argc, argv);
    if (!flags) {
        usage();
        return 2;
    }
    platform::prepareProcessEnvironment(flags->headless);

    QApplication app(argc, argv);
    platform::registerFonts();
    // The build puts the generated pictures in data/ beside the binary.
    platform::Stage::setDataRoot(QCoreApplication::applicationDirPath());

    mod::Config config = mod::Config::fromBuild();
    if (!flags->api.isEmpty())
        config.apiHost = flags->api;
    if (!flags->iconHost.isEmpty())
        config.iconHost = flags->iconHost;
    config.caFile = flags->caFile;

    platform::QtHttpClient http(platform::QtHttpClient::Options{config.caFile});

    platform::RuntimeOptions options;
    options.device = *platform::deviceProfile(flags->device);
    options.device.environment = flags->environment;
    options.headless = flags->headless;
    options.realTime = true;
    options.fastTime = flags->fastTime;
    if (!flags->dataDir.isEmpty()) {
        const QDir dir(flags->dataDir);
        options.documentsDir = dir.filePath(QStringLiteral("documents"));
        options.temporaryDir = dir.filePath(QStringLiteral("tmp"));
    }
    platform::Runtime runtime(options, http);

    mod::App::Options appOptions;
    appOptions.registerScreens = views::registerScreens;
    if (flags->showmem)
        appOptions.adjustDefaults = [](mod::Settings& s) { s.showmem = true; };
    mod::App quillon(runtime, config, appOptions);

    std::unique_ptr<platform::Automation> automation;
    int exitCode = 0;
    if (!flags->script.isEmpty()) {
        platform::AutomationHooks hooks;
        hooks.appState = [&quillon] { return quillon.state(); };
        automation = std::make_unique<platform::Automation>(runtime, hooks);
        automation->start(flags->script, [&exitCode](int code) {
            exitCode = code;
            // Queued, so a script that ends before the loop runs still ends it.
            QMetaObject::invokeMethod(
                qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
        });
    }
    const int loop = app.exec();
    return automation ? exitCode : loop;
}
