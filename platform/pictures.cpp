#include "pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QPixmapCache>
#include <QThreadPool>
#include <map>
#include <memory>

namespace platform {

namespace {

// Pictures by file, shared by every object that shows them while any of them lives. A file
// written again (a site icon downloaded anew) is a new picture: the key holds its time and
// size.
QString pictureKey(const QString& file)
{
    const QFileInfo fi(file);
    return file + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch()) +
           QLatin1Char('|') + QString::number(fi.size());
}

// Reads by the format the file's name says, and by the content only when that fails: asking
// the image plugins whether they read a format loads every one of them, SVG's among them.
template <typename Use>
auto withReader(const QString& file, Use use)
{
    QImageReader byName(file, QFileInfo(file).suffix().toLower().toLatin1());
    byName.setAutoDetectImageFormat(false);
    if (byName.canRead())
        return use(byName);
    QImageReader byContent(file);
    return use(byContent);
}

// The pixels as a raster QPixmap made from img holds them (opaque ones without alpha, the
// others premultiplied), so that scaling them gives what scaling that pixmap would.
QImage asPixmapHolds(QImage img)
{
    bool alpha = img.hasAlphaChannel();
    if (alpha && img.depth() > 1) {
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        alpha = false;
        for (int y = 0; y < argb.height() && !alpha; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(line[x]) != 255) {
                    alpha = true;
                    break;
                }
            }
        }
    }
    if (alpha)
        return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.format() == QImage::Format_ARGB32 || img.format() == QImage::Format_ARGB32_Premultiplied) {
        img.reinterpretAsFormat(QImage::Format_RGB32);
        return img;
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

struct Pictures {
    struct Entry {
        QPixmap pixmap;
        int users = 0;
    };
    std::map<QString, Entry> byFile;
    struct Reading {
        std::future<QImage> image;
        // Made by the worker before the picture is ready: the picture at the size asked for.
        std::shared_ptr<QImage> scaled;
        bool asked = true; // since the last drop
    };
    std::map<QString, Reading> ahead; // by key, being read or read
    std::map<QString, QImage> scaledAhead; // by key, from readings taken, for their images

    // Returns the picture and the key to release it by (empty when there is none).
    QPixmap acquire(const QString& file, QString& key)
    {
        key.clear();
        if (file.isEmpty())
            return QPixmap();
        const QString k = pictureKey(file);
        Entry& e = byFile[k];
        if (e.users == 0) {
            const auto a = ahead.find(k);
            if (a != ahead.end()) {
                e.pixmap = QPixmap::fromImage(a->second.image.get());
                if (!a->second.scaled->isNull())
                    scaledAhead[k] = std::move(*a->second.scaled);
                ahead.erase(a);
            } else if (!QPixmapCache::find(k, &e.pixmap)) {
                e.pixmap = QPixmap::fromImage(readPicture(file));
            }
        }
        if (e.pixmap.isNull()) {
            byFile.erase(k);
            return QPixmap();
        }
        // Kept a while after its last user, as QPixmap's own loading would.
        if (e.users == 0)
            QPixmapCache::insert(k, e.pixmap);
        ++e.users;
        key = k;
        return e.pixmap;
    }
    QSize size(const QString& file) const
    {
        if (file.isEmpty())
            return QSize();
        auto it = byFile.find(pictureKey(file));
        if (it != byFile.end())
            return it->second.pixmap.size();
        return withReader(file, [](QImageReader& r) { return r.canRead() ? r.size() : QSize(); });
    }
    void readAhead(const QString& file, QSize scaledTo)
    {
        if (file.isEmpty())
            return;
        const QString k = pictureKey(file);
        if (byFile.count(k) > 0)
            return;
        if (const auto a = ahead.find(k); a != ahead.end())
            a->second.asked = true;
        else
            ahead.emplace(k, reading(file, scaledTo));
    }
    static Reading reading(const QString& file, QSize scaledTo)
    {
        // Only where a pixmap holds 32-bit pixels does asPixmapHolds know its format.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || screen->depth() != 32)
            scaledTo = QSize();
        auto scaled = std::make_shared<QImage>();
        return Reading{onWorker([file, scaledTo, scaled] {
                           QImage picture = readPicture(file);
                           if (scaledTo.isValid() && !picture.isNull() && picture.size() != scaledTo)
                               *scaled = asPixmapHolds(picture).scaled(scaledTo, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation);
                           return picture;
                       }),
                       scaled};
    }
    void dropUntaken()
    {
        scaledAhead.clear();
        for (auto a = ahead.begin(); a != ahead.end();) {
            if (a->second.asked) {
                a->second.asked = false;
                ++a;
            } else {
                a->second.image.wait(); // no worker outlives what it reads for
                a = ahead.erase(a);
            }
        }
    }
    void release(const QString& key)
    {
        if (key.isEmpty())
            return;
        auto it = byFile.find(key);
        if (it != byFile.end() && --it->second.users <= 0)
            byFile.erase(it);
    }
    double bytes() const
    {
        double sum = 0;
        for (const auto& [file, e] : byFile)
            sum += double(e.pixmap.width()) * e.pixmap.height() * 4;
        return sum;
    }
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

} // namespace

double textureMemoryBytes() { return pictures().bytes(); }

QPixmap acquirePicture(const QString& file, QString& key) { return pictures().acquire(file, key); }

void releasePicture(const QString& key) { pictures().release(key); }

QSize pictureSize(const QString& file) { return pictures().size(file); }

QImage readPicture(const QString& file, const QRect& clip)
{
    return withReader(file, [&clip](QImageReader& r) {
        if (clip.isValid())
            r.setClipRect(clip);
        return r.read();
    });
}

void readPictureAhead(const QString& file, QSize scaledTo) { pictures().readAhead(file, scaledTo); }

QImage takeScaledAhead(const QString& key, QSize size)
{
    auto& scaled = pictures().scaledAhead;
    const auto it = scaled.find(key);
    if (it == scaled.end() || it->second.size() != size)
        return QImage();
    QImage img = std::move(it->second);
    scaled.erase(it);
    return img;
}

void dropUntakenReadings() { pictures().dropUntaken(); }

int readingsAhead() { return int(pictures().ahead.size()); }

void dropReadingsAhead()
{
    for (auto& [key, reading] : pictures().ahead)
        reading.image.wait();
    pictures().ahead.clear();
    pictures().scaledAhead.clear();
}

std::future<QImage> onWorker(std::function<QImage()> read)
{
    auto done = std::make_shared<std::promise<QImage>>();
    std::future<QImage> result = done->get_future();
    QThreadPool::globalInstance()->start([done, read = std::move(read)] { done->set_value(read()); });
    return result;
}

} // namespace platform
