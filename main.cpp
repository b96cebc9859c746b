// Start-up order of the app, and nothing else: flags, Qt, fonts, the platform runtime,
// the application context, and the automation runner when a script is given.
#include "mod/app/app.h"
#include "mod/app/config.h"
#include "mod/shell/shell.h"
#include "platform/automation/automation.h"
#include "platform/services/crypto.h"
#include "platform/services/device.h"
#include "platform/display/fonts.h"
#include "platform/display/image.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/net_loaded.h"
#include "platform/desktop/windowcheck.h"
#include "platform/display/pictures.h"
#include "platform/scene/runtime.h"
#include "platform/scene/stage.h"
#include "views/registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGraphicsView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace {

struct Flags {
    QString device = QStringLiteral("iphone5");
    QString environment = QStringLiteral("simulator");
    bool headless = false;
    bool showmem = false;
    bool fastTime = false;
    bool checkWindow = false;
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
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral("No window: Qt's offscreen platform."));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Play an automation script."),
                                    QStringLiteral("file"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Documents and temporary folder of this run."),
                                     QStringLiteral("dir"));
    const QCommandLineOption api(QStringLiteral("api"), QStringLiteral("Web API host (without /v3/)."),
                                 QStringLiteral("url"));
    const QCommandLineOption iconHost(QStringLiteral("icon-host"), QStringLiteral("Site icon service host."),
                                      QStringLiteral("url"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"),
                                    QStringLiteral("An extra certificate authority to trust."), QStringLiteral("pem"));
    const QCommandLineOption showmem(QStringLiteral("showmem"),
                                     QStringLiteral("Print a memory line whenever the figures change."));
    const QCommandLineOption fastTime(QStringLiteral("fast-time"),
                                      QStringLiteral("While no request is in flight, jump to the next due timer."));
    const QCommandLineOption checkWindow(
        QStringLiteral("check-window"),
        QStringLiteral("After each shot of a script, compare the window with a full rendering of it."));
    p.addOptions({help, version, device, environment, headless, script, dataDir, api, iconHost, caFile, showmem,
                  fastTime, checkWindow});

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
    f.checkWindow = p.isSet(checkWindow);
    if (f.checkWindow && f.headless)
        return bad(QStringLiteral("--check-window needs a window (not --headless)"));
    f.script = p.value(script);
    f.dataDir = p.value(dataDir);
    f.api = p.value(api);
    f.iconHost = p.value(iconHost);
    f.caFile = p.value(caFile);
    return Parsed::Run;
}

// Runs its work once the first frame has been painted into the window, queued behind that
// paint (painted true); or after a second at the latest, should the window never be exposed.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void(bool painted)> work)
        : m_work(std::move(work))
    {
        qApp->installEventFilter(this);
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, [this] { run(false); });
        m_fallback.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [this] { run(true); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run(bool painted)
    {
        qApp->removeEventFilter(this);
        m_fallback.stop();
        if (auto work = std::exchange(m_work, nullptr))
            work(painted);
    }
    std::function<void(bool)> m_work;
    QTimer m_fallback;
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
    // Read on worker threads while Qt and the stage come up: the font configuration for the
    // first texts (the runtime registers the faces once its stage is up), the cipher for the
    // settings file.
    platform::readFontConfigurationAhead();
    platform::crypto::loadCipherAhead();
    // The build puts the generated pictures in data/ beside the binary. The background under
    // every screen, the first frame's largest picture, is decoded from here on, while Qt comes
    // up and the first screen is built: on the desktop by libjpeg alone, from before Qt's
    // application (whose image plugins cannot be loaded beside its constructor), elsewhere by
    // Qt's readers from just after it.
    const QString binaryDir = platform::desktop::programFolder();
    const auto background = [&flags] {
        return platform::Image::resolve(QString::fromLatin1(mod::Shell::BackgroundPicture),
                                        platform::Stage::contentScaleFor(*platform::deviceProfile(flags.device)));
    };
    const bool early = !binaryDir.isEmpty() && platform::desktop::trickOn("jpeg");
    if (!binaryDir.isEmpty())
        platform::Stage::setDataRoot(binaryDir);
    if (early)
        platform::readJpegBeforeApplication(background());

    QApplication app(argc, argv);
    platform::readFontDatabaseAhead();
    if (binaryDir.isEmpty())
        platform::Stage::setDataRoot(QCoreApplication::applicationDirPath());
    if (!early)
        platform::readPictureAhead(background());

    mod::Config config = mod::Config::fromBuild();
    if (!flags.api.isEmpty())
        config.apiHost = flags.api;
    if (!flags.iconHost.isEmpty())
        config.iconHost = flags.iconHost;
    config.caFile = flags.caFile;

    // The network module (QtNetwork, the TLS library, the system's certificates) is loaded
    // once the first frame is up, with a window; what start-up sends meanwhile waits for it,
    // in flight.
    platform::LoadedHttpClient http(QCoreApplication::applicationDirPath() + QStringLiteral("/libquillon_net.so"),
                                    config.caFile);
    std::unique_ptr<AfterFirstPaint> afterFirstPaint;
    if (flags.headless) {
        http.start();
    } else {
        // For the start-up benchmark (QUILLON_MARK_FIRST_PAINT set): "painted" on standard
        // output once the first frame has been painted into the window.
        const bool mark = qEnvironmentVariableIsSet("QUILLON_MARK_FIRST_PAINT");
        afterFirstPaint = std::make_unique<AfterFirstPaint>([&http, mark](bool painted) {
            if (mark && painted) {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
            }
            http.start();
        });
    }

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
    // The first frame's pictures are read and scaled while Qt shows the window.
    if (!flags.headless)
        runtime.stage->readShownAhead();

    std::unique_ptr<platform::Automation> automation;
    int exitCode = 0;
    if (!flags.script.isEmpty()) {
        platform::AutomationHooks hooks;
        hooks.appState = [&quillon] { return quillon.state(); };
        if (flags.checkWindow)
            hooks.afterShot = [&runtime](const QString& shot) {
                return platform::checkWindowAfterShot(*runtime.stage->view()->window(), runtime.clock, shot);
            };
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
