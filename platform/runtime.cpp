#include "runtime.h"

#include "fonts.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString ensureDir(const QString& given, QStandardPaths::StandardLocation fallback)
{
    QString dir = given.isEmpty() ? QStandardPaths::writableLocation(fallback) : given;
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}
} // namespace

Runtime::Runtime(const RuntimeOptions& options, HttpClient& httpClient)
    : http(httpClient)
{
    registerFonts();
    documentsDir = ensureDir(options.documentsDir, QStandardPaths::AppDataLocation);
    temporaryDir = ensureDir(options.temporaryDir, QStandardPaths::TempLocation);
    stage = std::make_unique<Stage>(options.device, clock, options.headless);
    tweens = std::make_unique<Tweens>(clock);
    scenes = std::make_unique<SceneManager>(*stage, clock, *tweens);
    native = std::make_unique<Native>(*stage, clock, options.headless);
    stage->setKeyHandler([this](const QString& key) { events.sendKey(key); });
    // Registered first, so the app's orientation listeners already read the new value. A
    // device lying flat (faceUp, faceDown) keeps the screen's last orientation.
    events.addOrientationListener([this](const QString& o) {
        static const QStringList screens = {
            QStringLiteral("portrait"), QStringLiteral("portraitUpsideDown"),
            QStringLiteral("landscapeLeft"), QStringLiteral("landscapeRight")};
        if (screens.contains(o))
            stage->setOrientation(o);
    });
    if (options.realTime)
        clock.startRealTime();
}

Runtime::~Runtime()
{
    // Scenes and tweens hold objects of the stage; they go before it.
    native.reset();
    scenes.reset();
    tweens.reset();
    stage.reset();
}

} // namespace platform
