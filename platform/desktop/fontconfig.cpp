#include "platform/desktop/desktop.h"

#include <QByteArray>
#include <QFile>
#include <fontconfig/fontconfig.h>
#include <iterator>

namespace platform::desktop {

namespace {

// Bebas Neue comes from fonts-bebas-neue, Liberation Sans (metric twin of Arial and
// Helvetica) from fonts-liberation, Noto Sans (Droid Sans's successor) from
// fonts-noto-core. Droid Sans Fallback is a CJK face and only a last resort.
const FontFace Faces[] = {
    {"BebasNeue",
     "Bebas Neue",
     {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
      "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf", nullptr}},
    {"Arial",
     "Liberation Sans",
     {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", nullptr}},
    {"Helvetica", "Liberation Sans", {nullptr, nullptr, nullptr}},
    {"DroidSans",
     "Noto Sans",
     {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      nullptr}},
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
    "Arabic",   "Armenian", "Bengali", "Devanagari", "Ethiopic", "Georgian",  "Gujarati",
    "Gurmukhi", "Hebrew",   "Kannada", "Khmer",      "Lao",      "Malayalam", "Myanmar",
    "Oriya",    "Sinhala",  "Tamil",   "Telugu",     "Thaana",   "Thai",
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
          "<selectfont><acceptfont>"
        + accepted
        + "</acceptfont>"
          "<rejectfont><glob>*</glob></rejectfont></selectfont>\n"
          "<match target=\"pattern\"><edit name=\"hintstyle\" "
          "mode=\"append\"><const>hintslight</const></edit></match>\n"
          "<match target=\"pattern\"><edit name=\"antialias\" mode=\"append\"><bool>true</bool></edit></match>\n"
          "<match target=\"pattern\"><edit name=\"lcdfilter\" "
          "mode=\"append\"><const>lcddefault</const></edit></match>\n"
          "</fontconfig>\n";
}

} // namespace

const FontFace* fontFaces(int* count)
{
    *count = int(std::size(Faces));
    return Faces;
}

// A configuration of the user's (FONTCONFIG_FILE, FONTCONFIG_PATH) is theirs to keep; so is
// the system's where the app's faces are not installed.
bool useOwnFontConfiguration()
{
    const bool installed = QFile::exists(QString::fromLatin1(Faces[0].files[0]))
        && QFile::exists(QString::fromLatin1(Faces[1].files[0]));
    if (!trickOn("fonts") || !installed || !qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")
        || !qEnvironmentVariableIsEmpty("FONTCONFIG_PATH"))
        return false;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const QByteArray xml = ownConfiguration();
    const bool current
        = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
    return current;
}

void useSystemFontConfiguration()
{
    FcInit();
}

} // namespace platform::desktop
