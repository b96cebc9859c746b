#pragma once
// The pictures images and sprites show, shared by file and counted as texture memory.
// Hand-written rather than QPixmapCache: that one evicts by its own budget and cannot say how
// many bytes the shown pictures hold, which the memory monitor reports.
#include <QPixmap>
#include <QString>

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

} // namespace platform
