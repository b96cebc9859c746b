/*
 * Renders painted art into image files below a data root. Both image() and pixels() end in save(),
 * which runs the caller's paint function on a fresh image, then notes the path as written or
 * reports it through fail(). A failure is printed and counted but stops nothing, so the caller has
 * to ask failures() at the end.
 */
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <cstdio>

AssetWriter::AssetWriter(QString root, QString nodeModules, QString fontDir)
    : m_root(std::move(root))
    , m_nodeModules(std::move(nodeModules))
    , m_fontDir(std::move(fontDir))
{
}

QString hdName(const QString& rel)
{
    // Splits at the last dot: "img/next.png" becomes "img/next_hd.png". rel must have an
    // extension.
    const int dot = rel.lastIndexOf(QLatin1Char('.'));
    return rel.left(dot) + QStringLiteral("_hd") + rel.mid(dot);
}

void AssetWriter::image(const QString& rel, QSizeF points, const Paint& paint)
{
    save(rel, points, 1.0, paint);
    save(hdName(rel), points, 2.0, paint);
}

void AssetWriter::pixels(const QString& rel, QSize px, const Paint& paint)
{
    save(rel, QSizeF(px), 1.0, paint);
}

void AssetWriter::fail(const QString& why)
{
    ++m_failures;
    std::fprintf(stderr, "quillon-assets: %s\n", qPrintable(why));
}

void AssetWriter::save(const QString& rel, QSizeF points, double scale, const Paint& paint)
{
    // Scaled first, rounded after: 10.5 points give 11 pixels at 1x and 21 at 2x.
    const QSize px(qRound(points.width() * scale), qRound(points.height() * scale));
    const bool jpeg = rel.endsWith(QLatin1String(".jpg"));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    // JPEG stores no alpha, so whatever the art leaves unpainted needs a solid colour.
    img.fill(jpeg ? Qt::black : Qt::transparent);
    {
        // The inner block ends the painter before the image is converted or saved.
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        p.scale(scale, scale);
        paint(p);
    }
    const QString file = m_root + QLatin1Char('/') + rel;
    // The result is not checked here; a folder that could not be made shows up as a failed save
    // below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const bool ok = jpeg ? img.convertToFormat(QImage::Format_RGB32).save(file, "JPG", 92) : img.save(file, "PNG");
    if (!ok)
        fail(QStringLiteral("cannot write ") + file);
    else
        m_written << rel;
}

void loadFonts(const QString& fontDir)
{
    // The same faces the app maps its family names onto; found by file name so the
    // generator does not depend on fontconfig's aliases.
    static const QStringList wanted
        = {QStringLiteral("BebasNeue-Regular.ttf"), QStringLiteral("BebasNeue-Regular.otf"),
           QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
           QStringLiteral("NotoSans-Regular.ttf")};
    QDirIterator it(fontDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (wanted.contains(QFileInfo(f).fileName()))
            QFontDatabase::addApplicationFont(f);
    }
}
