// quillon-assets generate DATA_DIR [--node-modules DIR] [--fonts DIR]
// quillon-assets contact-sheet DATA_DIR OUT.png [--fonts DIR]
#include "art.h"
#include "contactsheet.h"
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <cstdio>

namespace {

// pictures.index: every picture under the data folder with its pixel size, one per line
// ("img/next_hd.png 40 40"), so the app knows which names exist and how large they are
// without opening each file at start-up. Written last, over whatever the folder holds.
bool writePictureIndex(const QString& root)
{
    QStringList lines;
    QDirIterator it(root, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir dir(root);
    while (it.hasNext()) {
        const QString file = it.next();
        const QSize size = QImageReader(file).size();
        if (!size.isValid())
            continue;
        lines << QStringLiteral("%1 %2 %3").arg(dir.relativeFilePath(file)).arg(size.width()).arg(size.height());
    }
    lines.sort();
    QSaveFile out(dir.filePath(QStringLiteral("pictures.index")));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return out.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto option = [&args](const QString& name, const QString& fallback) {
        const int i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const QString v = args.at(i + 1);
        args.remove(i, 2);
        return v;
    };
    const QString nodeModules = option(QStringLiteral("--node-modules"), QStringLiteral("node_modules"));
    const QString fonts = option(QStringLiteral("--fonts"), QStringLiteral("/usr/share/fonts"));
    loadFonts(fonts);

    if (args.size() == 3 && args[0] == QLatin1String("contact-sheet")) {
        if (!writeContactSheet(args[1], args[2])) {
            std::fprintf(stderr, "quillon-assets: no images under %s\n", qPrintable(args[1]));
            return 1;
        }
        return 0;
    }
    if (args.size() != 2 || args[0] != QLatin1String("generate")) {
        std::fprintf(stderr,
                     "usage: quillon-assets generate DATA_DIR [--node-modules DIR] [--fonts DIR]\n"
                     "       quillon-assets contact-sheet DATA_DIR OUT.png [--fonts DIR]\n");
        return 2;
    }
    AssetWriter w(args[1], nodeModules, fonts);
    drawChrome(w);
    drawRankBars(w);
    drawLogos(w);
    drawLoading(w);
    drawGraphArt(w);
    drawLists(w);
    drawTabsAndFlags(w);
    std::printf("quillon-assets: %lld images, %d problems\n", qlonglong(w.written().size()), w.failures());
    if (!writePictureIndex(args[1])) {
        std::fprintf(stderr, "quillon-assets: cannot write %s/pictures.index\n", qPrintable(args[1]));
        return 1;
    }
    // Missing SVG packages leave stand-in art behind; the build goes on, the message stays.
    return 0;
}
