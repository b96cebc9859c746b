#pragma once
// The pictures images and sprites show, shared by file and counted as texture memory.
// Hand-written rather than QPixmapCache: that one evicts by its own budget and cannot say how
// many bytes the shown pictures hold, which the memory monitor reports.
#include "platform/core/workers.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>
#include <future>

namespace platform {

// The bytes of the pictures live images and sprites show; a file shown by several objects
// is loaded, and counted, once.
double textureMemoryBytes();

// The picture in file, loaded by its first user, and the key to release it by (empty when
// there is none). Every acquire with a key is matched by one release.
QPixmap acquirePicture(const QString& file, QString& key);
void releasePicture(const QString& key);
// The pixel size of the picture in file, read from its header when it is not loaded yet;
// invalid when the file cannot be read as a picture.
QSize pictureSize(const QString& file);

// What the index of the app's own pictures (pictures.index in the data folder, written by
// the asset generator) says of file: known when file lies in that folder and the index
// exists, and then its pixel size, invalid when there is no such picture. Main thread.
struct IndexedPicture {
    bool known;
    QSize size;
};
IndexedPicture indexedPicture(const QString& file);
// Whether the picture file exists, by the index where it knows, else by the file system.
bool pictureExists(const QString& file);

// The picture in file, or the part of it in clip when that is valid; null when it cannot be
// read. Safe on any thread.
QImage readPicture(const QString& file, const QRect& clip = QRect());

// The image scaled smoothly to size as QPixmap::fromImage(image).scaled would scale it, on
// any thread; null for a format the worker's scaling does not match the pixmap's in.
QImage scaledAsPixmap(QImage image, QSize size);

// Starts reading the picture in file on a worker thread, unless it is loaded or being read
// already, for the next acquirePicture of it, which waits for it; with a valid scaledTo the
// worker also scales it smoothly to that pixel size, for takeScaledAhead. dropUntakenReadings
// drops the readings that no acquire took and nobody asked for again since its last call.
void readPictureAhead(const QString& file, QSize scaledTo = QSize());
// As readPictureAhead without a size, for a JPEG file, and safe before Qt's application object
// exists: read on a thread of its own by libjpeg alone. What it cannot read is read by Qt's
// means once acquired.
void readJpegBeforeApplication(const QString& file);
// Between these two, small pictures read ahead are queued, and then read by a few workers
// rather than one each.
void queuePictureReadings();
void startQueuedReadings();
// The acquired picture of key as scaled ahead to size, handed over once; null when it was
// not scaled to that size (and then dropped).
QPixmap takeScaledAhead(const QString& key, QSize size);
void dropUntakenReadings();
// The acquired picture of key (source) scaled smoothly to size, shared by every image that
// draws it at that size: scaled once, or taken from the scaling ahead, and let go with the
// last image that holds it (which says so by dropUnusedScaled). Without a key, scaled for
// the caller alone.
QPixmap scaledPicture(const QString& key, const QPixmap& source, QSize size);
// The picture in file as another image holds it scaled to size, or null: an image that finds
// it here need not read the picture itself; key (when given) is set to the key the copy is
// shared by, for dropUnusedScaled.
QPixmap sharedScaledPicture(const QString& file, QSize size, QString* key = nullptr);
// Drops the scaled copies of key that no image holds any more.
void dropUnusedScaled(const QString& key);
// Whether the picture in file is not acquired and a reading ahead of it is still under way:
// an acquire now would wait for it.
bool pictureBeingRead(const QString& file);
// How many readings ahead no acquire has taken yet.
int readingsAhead();
// Waits for every reading ahead and drops it: no worker may still read once the application
// object goes.
void dropReadingsAhead();

std::future<QImage> onWorker(std::function<QImage()> read);

} // namespace platform
