#pragma once
// Writes the app's images. Art is painted in content points; every ordinary image is
// written at 1x and as "_hd" at 2x, so the platform can pick the sharp one on dense
// screens. Image sheets and the few files whose names already carry "_hd" are written
// once, at the pixel size their frames are declared with.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

using Paint = std::function<void(QPainter&)>;

class AssetWriter {
public:
    AssetWriter(QString root, QString nodeModules, QString fontDir);

    // rel: path below the data root, e.g. "img/next.png"; size in points.
    void image(const QString& rel, QSizeF points, const Paint& paint);
    // One file at exactly this pixel size, painted in pixels (sheets, masks named "_hd").
    void pixels(const QString& rel, QSize px, const Paint& paint);

    QString nodeModules() const { return m_nodeModules; }
    QString fontDir() const { return m_fontDir; }
    const QStringList& written() const { return m_written; }
    int failures() const { return m_failures; }
    void fail(const QString& why);

private:
    void save(const QString& rel, QSizeF points, double scale, const Paint& paint);
    QString m_root;
    QString m_nodeModules;
    QString m_fontDir;
    QStringList m_written;
    int m_failures = 0;
};

// Where "a.png" keeps its sharp twin: "a_hd.png".
QString hdName(const QString& rel);

// Registers the installed faces the art is lettered with; returns the families found.
void loadFonts(const QString& fontDir);
