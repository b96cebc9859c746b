#include "platform/display/pictures.h"

#include "platform/desktop/desktop.h"
#include "platform/scene/stage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The index the asset generator writes beside the app's own pictures: their names and pixel
// sizes, read once, so the images a screen makes need not open and stat every file (about
// 60 of them for home, 4 ms of its start-up).
struct PictureIndex {
    QString dataRoot; // what Stage::dataRoot() said when it was read
    QString root;     // the data folder, ending in a slash
    bool usable = false;
    QHash<QString, QSize> sizes; // by path below root
};

const PictureIndex& pictureIndex()
{
    static PictureIndex index;
    const QString dataRoot = Stage::dataRoot();
    if (index.dataRoot == dataRoot && !index.root.isEmpty())
        return index;
    index = PictureIndex{dataRoot, dataRoot + QStringLiteral("/data/"), false, {}};
    QFile file(index.root + QStringLiteral("pictures.index"));
    if (!file.open(QIODevice::ReadOnly))
        return index;
    index.usable = true;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // "PATH WIDTH HEIGHT"; the path may hold spaces itself.
        const int h = int(line.lastIndexOf(' '));
        const int w = h > 0 ? int(line.lastIndexOf(' ', h - 1)) : -1;
        if (w > 0)
            index.sizes.insert(QString::fromUtf8(line.left(w)),
                               QSize(line.mid(w + 1, h - w - 1).toInt(), line.mid(h + 1).toInt()));
    }
    return index;
}

// Pictures by file, shared by every object that shows them while any of them lives. A file
// written again (a site icon downloaded anew) is a new picture: the key holds its time and
// size. The app's own pictures do not change while it runs.
QString pictureKey(const QString& file)
{
    if (indexedPicture(file).known)
        return file;
    const QFileInfo fi(file);
    return file + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
        + QString::number(fi.size());
}

// Reads by the format the file's name says, and by the content only when that fails: asking
// the image plugins whether they read a format loads every one of them, SVG's among them.
template <typename Use> auto withReader(const QString& file, Use use)
{
    QImageReader byName(file, QFileInfo(file).suffix().toLower().toLatin1());
    byName.setAutoDetectImageFormat(false);
    if (byName.canRead())
        return use(byName);
    QImageReader byContent(file);
    return use(byContent);
}

// A picture of this many bytes or more is not kept beside a copy of it scaled to the screen.
constexpr qint64 LargeBytes = qint64(1) << 20;
// A picture of this many bytes or fewer is kept a while after its last user.
constexpr qint64 KeptBytes = 16 * 1024;

// A picture read on a worker, and scaled there to the device size it is first drawn at.
struct Read {
    QImage image;
    QImage scaled;
    bool readAgain = false; // read by other means than Qt's, which could not: Qt tries it
};

bool namedJpeg(const QString& file)
{
    return file.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
        || file.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

// Scales the picture read to scaledTo, when valid and not its size already.
void scale(Read& r, QSize scaledTo)
{
    if (r.image.isNull() || !scaledTo.isValid() || scaledTo == r.image.size())
        return;
    r.scaled = scaledAsPixmap(r.image, scaledTo);
    if (r.scaled.isNull())
        return;
    // A large picture (the background) is kept at the size it is drawn at alone: its own
    // pixels are read again should anything draw it otherwise.
    if (qint64(r.image.width()) * r.image.height() * 4 >= LargeBytes) {
        r.image = std::exchange(r.scaled, QImage());
        return;
    }
    // The picture itself in the pixmap's format as well: making the pixmap converts nothing.
    r.image.convertTo(r.scaled.format());
}

// What Qt's image readers make of the file, or of the part of it in clip when that is valid.
QImage readByQt(const QString& file, const QRect& clip = QRect())
{
    return withReader(file, [&clip](QImageReader& r) {
        if (clip.isValid())
            r.setClipRect(clip);
        return r.read();
    });
}

Read readScaled(const QString& file, QSize scaledTo)
{
    Read read{readPicture(file), QImage()};
    scale(read, scaledTo);
    return read;
}

// Qt scales to a large size on the threads of its pool, from a thread outside it as the app's
// workers are: such a picture, the longest to wait for, is never held back in the queue.
bool large(QSize scaledTo)
{
    constexpr qint64 LargeScale = qint64(1) << 17;
    return scaledTo.isValid() && qint64(scaledTo.width()) * scaledTo.height() >= LargeScale;
}

struct Pictures {
    struct Entry {
        QPixmap pixmap;
        QPixmap scaled; // scaled ahead, until an image takes it
        int users = 0;
    };
    std::map<QString, Entry> byFile;
    // By key, the picture scaled to each size images draw it at, while an image holds it: an
    // image that finds its size here needs no pixels of the picture's own. A size no image
    // holds any more is dropped at the next look at the picture's copies.
    std::map<QString, std::vector<QPixmap>> scaledByKey;
    struct Reading {
        std::future<Read> read;
        QSize scaledTo;    // invalid when it is not scaled
        bool asked = true; // since the last drop
    };
    std::map<QString, Reading> ahead; // by key, being read or read
    // Small pictures asked for together are read by a few workers, each taking its share in
    // turn: a pool thread started for each picture costs the main thread more than it reads.
    struct Queued {
        QString file;
        QSize scaledTo;
        std::promise<Read> done;
    };
    std::vector<Queued> queued;
    bool queueing = false;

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
                Read read = a->second.read.get();
                ahead.erase(a);
                if (read.readAgain)
                    read.image = readByQt(file);
                e.pixmap = QPixmap::fromImage(std::move(read.image));
                // Only when the pixmap holds its pixels as the worker scaled them.
                if (!read.scaled.isNull() && e.pixmap.toImage().format() == read.scaled.format())
                    e.scaled = QPixmap::fromImage(std::move(read.scaled));
            } else if (!QPixmapCache::find(k, &e.pixmap)) {
                e.pixmap = QPixmap::fromImage(readPicture(file));
            }
        }
        if (e.pixmap.isNull()) {
            byFile.erase(k);
            return QPixmap();
        }
        // One of the app's own small pictures (an icon shown on screen after screen) is kept a
        // while after its last user, as QPixmap's own loading would; a site's icon, read anew
        // with each analysis, is not.
        if (e.users == 0 && indexedPicture(file).known && qint64(e.pixmap.width()) * e.pixmap.height() * 4 <= KeptBytes)
            QPixmapCache::insert(k, e.pixmap);
        ++e.users;
        key = k;
        return e.pixmap;
    }
    QSize size(const QString& file) const
    {
        if (file.isEmpty())
            return QSize();
        if (const IndexedPicture indexed = indexedPicture(file); indexed.known)
            return indexed.size;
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
        if (const auto a = ahead.find(k); a != ahead.end()) {
            Reading& r = a->second;
            r.asked = true;
            // Read before its size was known: scaled once read.
            if (!r.scaledTo.isValid() && scaledTo.isValid()) {
                r.scaledTo = scaledTo;
                // The workers take jobs in order, so the reading it waits for is under way.
                auto first = std::make_shared<std::future<Read>>(std::move(r.read));
                r.read = onWorker<Read>([first, scaledTo] {
                    Read read = first->get();
                    scale(read, scaledTo);
                    return read;
                });
            }
            return;
        }
        if (queueing && !large(scaledTo)) {
            queued.push_back(Queued{file, scaledTo, std::promise<Read>()});
            ahead.emplace(k, Reading{queued.back().done.get_future(), scaledTo});
            return;
        }
        ahead.emplace(k, Reading{onWorker<Read>([file, scaledTo] { return readScaled(file, scaledTo); }), scaledTo});
    }
    void readJpegEarly(const QString& file)
    {
        const QString k = pictureKey(file);
        if (byFile.count(k) > 0 || ahead.count(k) > 0)
            return;
        auto read = [file] {
            Read r{desktop::decodeJpeg(file), QImage()};
            r.readAgain = r.image.isNull();
            return r;
        };
        ahead.emplace(k, Reading{onWorker<Read>(std::move(read)), QSize()});
    }
    void startQueued()
    {
        queueing = false;
        std::vector<std::function<void()>> jobs;
        for (Queued& q : queued) {
            jobs.push_back(
                [q = std::make_shared<Queued>(std::move(q))] { q->done.set_value(readScaled(q->file, q->scaledTo)); });
        }
        queued.clear();
        startInShares(std::move(jobs), 3);
    }
    // The scaled picture goes with the first ask, of its size or not: an image drawn at another
    // size has no use for it.
    QPixmap takeScaled(const QString& key, QSize size)
    {
        auto it = byFile.find(key);
        if (it == byFile.end())
            return QPixmap();
        QPixmap scaled = std::exchange(it->second.scaled, QPixmap());
        return scaled.size() == size ? scaled : QPixmap();
    }
    void dropUntaken()
    {
        for (auto a = ahead.begin(); a != ahead.end();) {
            if (a->second.asked) {
                a->second.asked = false;
                ++a;
            } else {
                a->second.read.wait(); // no worker outlives what it reads for
                a = ahead.erase(a);
            }
        }
    }
    void release(const QString& key)
    {
        if (key.isEmpty())
            return;
        auto it = byFile.find(key);
        if (it != byFile.end() && --it->second.users <= 0) {
            // Let go, a picture kept for a later user (see acquire) stays only while no scaled
            // copy of it stands: it would hold its pixels beside that copy.
            const QPixmap& p = it->second.pixmap;
            if (qint64(p.width()) * p.height() * 4 > KeptBytes || pruneScaled(key) != nullptr)
                QPixmapCache::remove(key);
            byFile.erase(it);
        }
    }
    // Drops the scaled copies of key that only this list holds; those that still stand, or
    // null when none does.
    const std::vector<QPixmap>* pruneScaled(const QString& key)
    {
        const auto it = scaledByKey.find(key);
        if (it == scaledByKey.end())
            return nullptr;
        std::erase_if(it->second, [](const QPixmap& p) { return p.isDetached(); });
        if (!it->second.empty())
            return &it->second;
        scaledByKey.erase(it);
        return nullptr;
    }
    QPixmap findScaled(const QString& key, QSize size)
    {
        if (const std::vector<QPixmap>* sizes = pruneScaled(key))
            for (const QPixmap& p : *sizes)
                if (p.size() == size)
                    return p;
        return QPixmap();
    }
    QPixmap scaled(const QString& key, const QPixmap& source, QSize size)
    {
        if (key.isEmpty())
            return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (QPixmap found = findScaled(key, size); !found.isNull())
            return found;
        QPixmap made = takeScaled(key, size);
        if (made.isNull())
            made = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledByKey[key].push_back(made);
        return made;
    }
    double bytes() const
    {
        double sum = 0;
        for (const auto& [file, e] : byFile)
            sum += double(e.pixmap.width()) * e.pixmap.height() * 4;
        for (const auto& [key, sizes] : scaledByKey)
            for (const QPixmap& p : sizes)
                if (!p.isDetached())
                    sum += double(p.width()) * p.height() * 4;
        return sum;
    }
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

} // namespace

double textureMemoryBytes()
{
    return pictures().bytes();
}

QImage scaledAsPixmap(QImage image, QSize size)
{
    // Converted as QPixmap::fromImage converts it on the raster platform (opaque pictures to
    // RGB32, the others premultiplied), so the scaled pixels are those the pixmap would give.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    default:
        return QImage();
    }
}

QPixmap acquirePicture(const QString& file, QString& key)
{
    return pictures().acquire(file, key);
}

void releasePicture(const QString& key)
{
    pictures().release(key);
}

QSize pictureSize(const QString& file)
{
    return pictures().size(file);
}

IndexedPicture indexedPicture(const QString& file)
{
    const PictureIndex& index = pictureIndex();
    if (!index.usable || !file.startsWith(index.root))
        return {false, QSize()};
    return {true, index.sizes.value(file.mid(index.root.size()))};
}

bool pictureExists(const QString& file)
{
    const IndexedPicture indexed = indexedPicture(file);
    return indexed.known ? indexed.size.isValid() : QFileInfo::exists(file);
}

QImage readPicture(const QString& file, const QRect& clip)
{
    if (namedJpeg(file)) {
        QImage jpeg = desktop::decodeJpeg(file, clip);
        if (!jpeg.isNull())
            return jpeg;
    }
    return readByQt(file, clip);
}

void readPictureAhead(const QString& file, QSize scaledTo)
{
    pictures().readAhead(file, scaledTo);
}

void readJpegBeforeApplication(const QString& file)
{
    pictures().readJpegEarly(file);
}

void queuePictureReadings()
{
    pictures().queueing = true;
}

void startQueuedReadings()
{
    pictures().startQueued();
}

QPixmap takeScaledAhead(const QString& key, QSize size)
{
    return pictures().takeScaled(key, size);
}

QPixmap scaledPicture(const QString& key, const QPixmap& source, QSize size)
{
    return pictures().scaled(key, source, size);
}

QPixmap sharedScaledPicture(const QString& file, QSize size, QString* key)
{
    if (file.isEmpty())
        return QPixmap();
    const QString k = pictureKey(file);
    QPixmap found = pictures().findScaled(k, size);
    if (key && !found.isNull())
        *key = k;
    return found;
}

void dropUnusedScaled(const QString& key)
{
    if (!key.isEmpty())
        pictures().pruneScaled(key);
}

void dropUntakenReadings()
{
    pictures().dropUntaken();
}

bool pictureBeingRead(const QString& file)
{
    if (file.isEmpty())
        return false;
    Pictures& p = pictures();
    const QString k = pictureKey(file);
    if (const auto e = p.byFile.find(k); e != p.byFile.end() && e->second.users > 0)
        return false;
    const auto a = p.ahead.find(k);
    return a != p.ahead.end() && a->second.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

int readingsAhead()
{
    return int(pictures().ahead.size());
}

void dropReadingsAhead()
{
    for (auto& [key, reading] : pictures().ahead)
        reading.read.wait();
    pictures().ahead.clear();
}

std::future<QImage> onWorker(std::function<QImage()> read)
{
    return onWorker<QImage>(std::move(read));
}

} // namespace platform
