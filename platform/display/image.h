#pragma once
// A picture from the data folder, shown at a size in content points.
#include "platform/display/displayobject.h"

#include <QPixmap>

namespace platform {

class Image : public DisplayObject {
    Q_OBJECT
public:
    // path as the screen names it (e.g. "data/img/next.png"); resolved against the data
    // folder, with the "_hd" variant chosen at a content scale of 1.5 or more. The size is
    // given in content points; when w or h is 0 the image's natural size in points is used.
    Image(const QString& path, double w = 0, double h = 0, Group* parent = nullptr);
    ~Image() override;
    QString kind() const override { return QStringLiteral("image"); }
    QString path() const { return m_path; }
    // Whether the file was found and reads as a picture (its pixels come when first drawn).
    bool isLoaded() const { return !m_file.isEmpty(); }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double w, double h);
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void setFillColor(const QColor& c) override; // a tint; white = none
    // The file actually read (the "_hd" variant when chosen); empty when none was found.
    QString resolvedFile() const { return m_file; }
    // The whole device pixels the picture paints fully opaque under an item-to-device
    // transform (upright, shown at full opacity, without alpha); empty otherwise.
    QRect opaqueDevicePixels(const QTransform& toDevice) const;
    // The picture as drawn (tinted), at its own pixels: what a print shows of it.
    QImage printPixels() const;

    // Starts reading, on worker threads and all at once, the pictures of the images (and the
    // frames of the sprites standing still) under root
    // that a paint of area (in device pixels) shows and that are still to be read, as on a
    // screen's first frame; their first draws then wait for them. Looks only when images have
    // been made since it last looked. Unscaled, the pictures are only decoded.
    static void readShownAhead(const QGraphicsItem* root, const QTransform& toDevice, const QRect& area,
                               bool scaled = true);
    // Starts reading the picture on a worker thread when it is still to be read, for a picture
    // known to show soon; the first draw waits for it. The worker scales it to the device pixels
    // it covers under toDevice (its item-to-device transform; by default the stage's view's),
    // should it be drawn there.
    void readAhead() const;
    void readAhead(const QTransform& toDevice, bool scaled = true) const;

    // The file an image path names at a content scale: "name_hd.ext" from a scale of 1.5
    // when it exists, "name_sd.ext" below that when it exists, else the path itself.
    static QString resolve(const QString& path, double contentScale);

    // Lets go of the picture and its scaled copy, for an image nobody sees any more; they are
    // read again (ahead, on a worker, where the paint finds it shown) when it is drawn next.
    void releasePixels();

private:
    // The whole device pixels the picture is copied to when drawn upright; empty otherwise.
    QRect devicePixels(const QTransform& toDevice) const;
    // The picture's pixels, read from the file on first use.
    const QPixmap& picture() const;
    // Lets go of the picture once its scaled copy is made.
    void dropSource();
    // Lets go of the scaled copy, and of the shared list's copy when this was its last holder.
    void letGoScaled();
    QString m_path, m_file;
    mutable QString m_pictureKey;
    mutable QPixmap m_pixmap, m_tinted;
    mutable bool m_read = false;
    mutable int m_sourceAlpha = -1;
    bool m_keepsSource = false; // drawn at more than one size: its own pixels are kept // whether the picture drawn has alpha; -1 while unknown
    // The picture at the device pixel size it was last drawn at (or the part of it the screen
    // showed), and what it was made from.
    QPixmap m_scaled;
    QString m_scaledKey; // the picture's key where the copy is shared with other images
    QSize m_scaledSize;
    QRect m_scaledPart;
    qint64 m_scaledFrom = 0;
    double m_pixelsPerPoint = 1;
    double m_w = 0, m_h = 0;
};

} // namespace platform
