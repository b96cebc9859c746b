#include "platform/display/fonts.h"

#include "platform/display/pictures.h"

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
#include <fontconfig/fontconfig.h>
#include <future>

namespace platform {

namespace {

struct Face {
    const char* alias;      // the family the app asks for
    const char* family;     // the installed family it maps onto, in order of preference
    const char* files[3];   // where Debian installs that family's regular face
};

// Bebas Neue comes from fonts-bebas-neue, Liberation Sans (metric twin of Arial and
// Helvetica) from fonts-liberation, Noto Sans (Droid Sans's successor) from
// fonts-noto-core. Droid Sans Fallback is a CJK face and only a last resort.
const Face Faces[] = {
    {"BebasNeue", "Bebas Neue",
     {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
      "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf", nullptr}},
    {"Arial", "Liberation Sans",
     {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", nullptr}},
    {"Helvetica", "Liberation Sans", {nullptr, nullptr, nullptr}},
    {"DroidSans", "Noto Sans",
     {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", nullptr}},
};

// The faces the app's texts use, DejaVu Sans for the signs they lack and the faces of the
// scripts below, as a phone has its own set: fontconfig matches every new font size against
// every face it knows, and the machine's few hundred (most of them Noto's historic scripts)
// made each text of a new size cost a millisecond or more at start-up. The rendering rules
// are the system's defaults.
const char* const OwnFaces[] = {
    // Its Book, Light and Thin faces also call themselves regular, and would be taken for it.
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.*",
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.*",
    "/usr/share/fonts/truetype/liberation/LiberationSans-*",
    "/usr/share/fonts/truetype/noto/NotoSans-*",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans*",
};

// Noto's faces of the living scripts a domain, an address or a listed host may be written
// in (India's among them); its historic and symbol faces stay out.
const char* const OtherScripts[] = {
    "Arabic", "Armenian", "Bengali", "Devanagari", "Ethiopic", "Georgian", "Gujarati",
    "Gurmukhi", "Hebrew", "Kannada", "Khmer", "Lao", "Malayalam", "Myanmar", "Oriya",
    "Sinhala", "Tamil", "Telugu", "Thaana", "Thai",
};

QByteArray ownConfiguration()
{
    QByteArray dirs, accepted;
    for (const char* glob : OwnFaces) {
        const QByteArray g(glob);
        const QByteArray dir = "<dir>" + g.left(g.lastIndexOf('/')) + "</dir>\n";
        if (!dirs.contains(dir))
            dirs += dir;
        accepted += "<glob>" + g + "</glob>";
    }
    for (const char* script : OtherScripts)
        accepted += QByteArray("<glob>/usr/share/fonts/truetype/noto/NotoSans") + script + "-*</glob>";
    return "<?xml version=\"1.0\"?>\n<fontconfig>\n" + dirs
         + "<cachedir>/var/cache/fontconfig</cachedir>\n"
           "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
           "<selectfont><acceptfont>" + accepted + "</acceptfont>"
           "<rejectfont><glob>*</glob></rejectfont></selectfont>\n"
           "<match target=\"pattern\"><edit name=\"hintstyle\" mode=\"append\"><const>hintslight</const></edit></match>\n"
           "<match target=\"pattern\"><edit name=\"antialias\" mode=\"append\"><bool>true</bool></edit></match>\n"
           "<match target=\"pattern\"><edit name=\"lcdfilter\" mode=\"append\"><const>lcddefault</const></edit></match>\n"
           "</fontconfig>\n";
}

bool g_ownConfiguration = false;

// A configuration of the user's (FONTCONFIG_FILE, FONTCONFIG_PATH) is theirs to keep; so is
// the system's where the app's faces are not installed.
void readConfiguration()
{
    const bool installed = QFile::exists(QString::fromLatin1(Faces[0].files[0]))
                        && QFile::exists(QString::fromLatin1(Faces[1].files[0]));
    if (installed && qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")
        && qEnvironmentVariableIsEmpty("FONTCONFIG_PATH")) {
        FcConfig* config = FcConfigCreate();
        const QByteArray xml = ownConfiguration();
        if (config && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue)
            && FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
            FcConfigDestroy(config); // the current configuration holds its own reference
            g_ownConfiguration = true;
            return;
        }
        if (config)
            FcConfigDestroy(config);
    }
    g_ownConfiguration = false;
    FcInit();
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
    if (!r.reading.valid())
        r.reading = std::async(std::launch::async, readConfiguration).share();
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
    for (const Face& face : Faces) {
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
        (void)QFontMetrics(QFont(QString::fromLatin1(Faces[1].family))).height();
        std::atexit([] { QFontDatabase::removeAllApplicationFonts(); });
    }
    for (const Face& face : Faces) {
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
    for (const Face& face : Faces) {
        if (name != QLatin1String(face.alias))
            continue;
        // Helvetica names no files of its own: any face of its family will do.
        for (const Face& same : Faces) {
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
