#include "fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <cstdlib>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <thread>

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

// Reading the configuration is most of the cost of Qt's first look at the fonts; fontconfig
// keeps what it read for the process.
struct ConfigurationReader {
    std::thread thread;
    void wait()
    {
        if (thread.joinable())
            thread.join();
    }
    ~ConfigurationReader() { wait(); }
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
    if (!r.thread.joinable())
        r.thread = std::thread([] { FcInit(); });
}

void registerFonts()
{
    configurationReader().wait();
    // Registered faces go with the application object; a later one registers them anew.
    static QList<int> ids;
    if (!ids.isEmpty() && !QFontDatabase::applicationFontFamilies(ids.first()).isEmpty())
        return;
    ids.clear();
    // Registering the files directly keeps the faces found even where fontconfig's cache
    // is stale or does not cover the folder; the families stay the installed ones.
    for (const Face& face : Faces) {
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

} // namespace platform
