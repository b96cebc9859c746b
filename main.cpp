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
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

enum class Parsed { Run, Exit, BadFlag };

// Reads the flags from the raw arguments, before Qt's application exists (--headless has to
// choose Qt's platform plugin first). --help and --version print to stdout; a bad flag or
// value prints the reason and the usage to stderr.
Parsed parse(int argc, char** argv, Flags& f)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    const QString devices = platform::deviceProfileNames().join(QStringLiteral(", "));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Quillon, in the phone simulator."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Device profile the simulator wears: %1.").arg(devices),
                                    QStringLiteral("name"), f.device);
    const QCommandLineOption environment(QStringLiteral("environment"),
                                         QStringLiteral("simulator or device (drops the simulator's extras)."),
                                         QStringLiteral("name"), f.environment);
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("No window: Qt's offscreen platform."));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Play an automation script."),
                                    QStringLiteral("file"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Documents and temporary folder of this run."), QStringLiteral("dir"));
    const QCommandLineOption api(QStringLiteral("api"), QStringLiteral("Web API host (without /v3/)."),
                                 QStringLiteral("url"));
    const QCommandLineOption iconHost(QStringLiteral("icon-host"), QStringLiteral("Site icon service host."),
                                      QStringLiteral("url"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"), QStringLiteral("An extra certificate authority to trust."),
                                    QStringLiteral("pem"));
    const QCommandLineOption showmem(QStringLiteral("showmem"),
                                     QStringLiteral("Print a memory line whenever the figures change."));
    const QCommandLineOption fastTime(QStringLiteral("fast-time"),
                                      QStringLiteral("While no request is in flight, jump to the next due timer."));
    p.addOptions({help, version, device, environment, headless, script, dataDir, api, iconHost, caFile, showmem,
                  fastTime});

    const QString name = QStringLiteral("quillon");
    // No application exists yet, so Qt cannot name the binary in the usage line.
    const QString usage = p.helpText().replace(QLatin1String("<executable_name>"), name);
    auto bad = [&](const QString& why) {
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(name), qPrintable(why), qPrintable(usage));
        return Parsed::BadFlag;
    };
    if (!p.parse(args))
        return bad(p.errorText());
    if (p.isSet(help)) {
        std::fputs(qPrintable(usage), stdout);
        return Parsed::Exit;
    }
    if (p.isSet(version)) {
        std::printf("%s %s\n", qPrintable(name), QUILLON_VERSION);
        return Parsed::Exit;
    }
    if (!p.positionalArguments().isEmpty())
        return bad(QStringLiteral("unexpected argument '%1'").arg(p.positionalArguments().first()));
    f.device = p.value(device);
    if (!platform::deviceProfile(f.device))
        return bad(QStringLiteral("unknown device '%1' (one of %2)").arg(f.device, devices));
    f.environment = p.value(environment);
    if (f.environment != QLatin1String("simulator") && f.environment != QLatin1String("device"))
        return bad(QStringLiteral("unknown environment '%1' (simulator or device)").arg(f.environment));
    f.headless = p.isSet(headless);
    f.showmem = p.isSet(showmem);
    f.fastTime = p.isSet(fastTime);
    f.script = p.value(script);
    f.dataDir = p.value(dataDir);
    f.api = p.value(api);
    f.iconHost = p.value(iconHost);
    f.caFile = p.value(caFile);
    return Parsed::Run;
}

// For the start-up benchmark (QUILLON_MARK_FIRST_PAINT set): "painted" on standard output
// once the first frame has been painted into the window.
class FirstPaintMark : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    Flags flags;
    switch (parse(argc, argv, flags)) {
    case Parsed::Exit:
        return 0;
    case Parsed::BadFlag:
        return 2;
    case Parsed::Run:
        break;
    }
    platform::prepareProcessEnvironment(flags.headless);

    QApplication app(argc, argv);
    FirstPaintMark mark;
    if (qEnvironmentVariableIsSet("QUILLON_MARK_FIRST_PAINT"))
        app.installEventFilter(&mark);
    platform::registerFonts();
    // The build puts the generated pictures in data/ beside the binary.
    platform::Stage::setDataRoot(QCoreApplication::applicationDirPath());

    mod::Config config = mod::Config::fromBuild();
    if (!flags.api.isEmpty())
        config.apiHost = flags.api;
    if (!flags.iconHost.isEmpty())
        config.iconHost = flags.iconHost;
    config.caFile = flags.caFile;

    platform::QtHttpClient http(platform::QtHttpClient::Options{config.caFile});

    platform::RuntimeOptions options;
    options.device = *platform::deviceProfile(flags.device);
    options.device.environment = flags.environment;
    options.headless = flags.headless;
    options.realTime = true;
    options.fastTime = flags.fastTime;
    if (!flags.dataDir.isEmpty()) {
        const QDir dir(flags.dataDir);
        options.documentsDir = dir.filePath(QStringLiteral("documents"));
        options.temporaryDir = dir.filePath(QStringLiteral("tmp"));
    }
    platform::Runtime runtime(options, http);

    mod::App::Options appOptions;
    appOptions.registerScreens = views::registerScreens;
    if (flags.showmem)
        appOptions.adjustDefaults = [](mod::Settings& s) { s.showmem = true; };
    mod::App quillon(runtime, config, appOptions);

    std::unique_ptr<platform::Automation> automation;
    int exitCode = 0;
    if (!flags.script.isEmpty()) {
        platform::AutomationHooks hooks;
        hooks.appState = [&quillon] { return quillon.state(); };
        automation = std::make_unique<platform::Automation>(runtime, hooks);
        automation->start(flags.script, [&exitCode](int code) {
            exitCode = code;
            // Queued, so a script that ends before the loop runs still ends it.
            QMetaObject::invokeMethod(
                qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
        });
    }
    const int loop = app.exec();
    return automation ? exitCode : loop;
}
