#include "platform/scene/runtime.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/simulator.h"
#include "platform/display/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
#ifdef Q_OS_UNIX
// The folder Qt itself would fall back to, made by us with the rights it asks for.
void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat st { };
    // Only a folder of our own that nobody else may enter will do; else Qt says what is wrong.
    if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return;
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", dir);
}
#endif

QString ensureDir(const QString& given, QStandardPaths::StandardLocation fallback)
{
    QString dir = given.isEmpty() ? QStandardPaths::writableLocation(fallback) : given;
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}
} // namespace

void prepareProcessEnvironment(bool headless)
{
    desktop::boundTheHeap();
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_UNIX
    ensureRuntimeDir();
#endif
}

Runtime::Runtime(const RuntimeOptions& options, HttpClient& httpClient)
    : random(options.randomSeed ? QRandomGenerator(*options.randomSeed) : QRandomGenerator::securelySeeded())
    , http(httpClient)
{
    documentsDir = ensureDir(options.documentsDir, QStandardPaths::AppDataLocation);
    // The app deletes files of its own names there when it ends, so by default the folder
    // is the app's own, never the system's shared one.
    temporaryDir = ensureDir(options.temporaryDir, QStandardPaths::CacheLocation);
    stage = std::make_unique<Stage>(options.device, clock, options.headless);
    tweens = std::make_unique<Tweens>(clock);
    scenes = std::make_unique<SceneManager>(*stage, clock, *tweens);
    native = std::make_unique<Native>(*stage, clock, options.headless);
    stage->setKeyHandler([this](const QString& key) { pressKey(key); });
    // Registered first, so the app's orientation listeners already read the new value. A
    // device lying flat (faceUp, faceDown) keeps the screen's last orientation.
    events.addOrientationListener([this](const QString& o) {
        static const QStringList screens = {QStringLiteral("portrait"), QStringLiteral("portraitUpsideDown"),
                                            QStringLiteral("landscapeLeft"), QStringLiteral("landscapeRight")};
        if (screens.contains(o))
            stage->setOrientation(o);
    });
    if (!options.headless)
        simulator = std::make_unique<Simulator>(*this);
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_quitWatch,
                         [this] { events.sendApp(SystemEvents::AppEvent::Exit); });
    // After the stage: nothing above measures a text, and the font configuration may still be
    // being read on a worker meanwhile (readFontConfigurationAhead).
    registerFonts();
    workers = std::make_unique<Workers>(clock);
    if (options.realTime && options.fastTime)
        clock.startFastTime([this] { return http.inFlight() || workers->busy(); });
    else if (options.realTime)
        clock.startRealTime();
}

Runtime::~Runtime()
{
    // No job's continuation may run once the rest is being taken down.
    workers.reset();
    // Scenes and tweens hold objects of the stage; they go before it.
    simulator.reset();
    native.reset();
    scenes.reset();
    tweens.reset();
    stage.reset();
}

bool Runtime::pressKey(const QString& key)
{
    if (key == QLatin1String("back") && native->shareSheetOpen())
        return native->answerShareSheet(QStringLiteral("Cancel"));
    return events.sendKey(key);
}

} // namespace platform
