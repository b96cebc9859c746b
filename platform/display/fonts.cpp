#include "platform/display/fonts.h"

#include "platform/core/workers.h"
#include "platform/desktop/desktop.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QList>
#include <cstdlib>
#include <QStringList>
#include <future>
#include <span>

namespace platform {

namespace {

using Face = desktop::FontFace;

// The app's faces as the platform installs them.
std::span<const Face> faces()
{
    int count = 0;
    const Face* first = desktop::fontFaces(&count);
    return {first, size_t(count)};
}

bool g_ownConfiguration = false;

void readConfiguration()
{
    g_ownConfiguration = desktop::useOwnFontConfiguration();
    if (!g_ownConfiguration)
        desktop::useSystemFontConfiguration();
}

// Reading the configuration is most of the cost of Qt's first look at the fonts; fontconfig
// keeps what it read for the process.
struct ConfigurationReader {
    std::shared_future<void> reading;
    void wait()
    {
        if (!reading.valid()) { // nobody read it ahead
            readConfiguration();
            std::promise<void> done;
            done.set_value();
            reading = done.get_future().share();
        }
        reading.wait();
    }
};

ConfigurationReader& configurationReader()
{
    static ConfigurationReader reader;
    return reader;
}

} // namespace

void readFontConfigurationAhead()
{
    ConfigurationReader& r = configurationReader();
    if (r.reading.valid())
        return;
    auto done = std::make_shared<std::promise<void>>();
    r.reading = done->get_future().share();
    startOnWorker([done] {
        readConfiguration();
        done->set_value();
    });
}

void readFontDatabaseAhead()
{
    const std::shared_future<void> reading = configurationReader().reading;
    if (!reading.valid())
        return;
    // Qt's font database is one for all threads and locked; the first text waits for it
    // here, if at all, instead of listing the faces itself. On the system's configuration
    // the app registers faces first, which would have it listed again.
    startOnWorker([reading] {
        reading.wait();
        if (g_ownConfiguration)
            (void)QFontDatabase::families();
    });
}

void registerFonts()
{
    // Qt lets the current font configuration go with each application object: the first one
    // takes the configuration read ahead, a later one reads the app's own anew.
    static QPointer<QObject> application;
    static bool first = true;
    if (!application) {
        application = new QObject(QCoreApplication::instance());
        if (first)
            configurationReader().wait();
        else if (g_ownConfiguration)
            readConfiguration();
        first = false;
    }
    // Registered faces go with the application object; a later one registers them anew.
    static QList<int> ids;
    if (!ids.isEmpty() && !QFontDatabase::applicationFontFamilies(ids.first()).isEmpty())
        return;
    ids.clear();
    // Registering the files directly keeps the faces found even where fontconfig's cache
    // is stale or does not cover the folder; the families stay the installed ones. The app's
    // own configuration names their folders already.
    for (const Face& face : faces()) {
        if (g_ownConfiguration)
            break;
        for (const char* file : face.files) {
            if (file && QFile::exists(QString::fromLatin1(file))) {
                const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
                if (id >= 0)
                    ids << id;
            }
        }
    }
    // An application object that lives in a static is destroyed after Qt's font cache, and
    // would crash taking the faces away then; so they are taken away first, while the cache
    // (made here by measuring a text, in a face the app's texts use) still exists.
    static bool cleanupRegistered = false;
    if (!ids.isEmpty() && !cleanupRegistered) {
        cleanupRegistered = true;
        (void)QFontMetrics(QFont(QString::fromLatin1(faces()[1].family))).height();
        std::atexit([] { QFontDatabase::removeAllApplicationFonts(); });
    }
    for (const Face& face : faces()) {
        QStringList subs{QString::fromLatin1(face.family)};
        if (QLatin1String(face.alias) == QLatin1String("DroidSans"))
            subs << QStringLiteral("Droid Sans") << QStringLiteral("Liberation Sans");
        QFont::insertSubstitutions(QString::fromLatin1(face.alias), subs);
    }
}

QString installedFamily(const QString& name)
{
    static QHash<QString, QString> known;
    if (const auto it = known.constFind(name); it != known.cend())
        return *it;
    QString family = name;
    for (const Face& face : faces()) {
        if (name != QLatin1String(face.alias))
            continue;
        // Helvetica names no files of its own: any face of its family will do.
        for (const Face& same : faces()) {
            if (qstrcmp(same.family, face.family) != 0)
                continue;
            for (const char* file : same.files)
                if (file && QFile::exists(QString::fromLatin1(file)))
                    family = QString::fromLatin1(face.family);
        }
    }
    known.insert(name, family);
    return family;
}

} // namespace platform
