#include "pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <map>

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

struct Pictures {
    struct Entry {
        QPixmap pixmap;
        int users = 0;
    };
    std::map<QString, Entry> byFile;

    // Returns the picture and the key to release it by (empty when there is none).
    QPixmap acquire(const QString& file, QString& key)
    {
        key.clear();
        if (file.isEmpty())
            return QPixmap();
        const QString k = pictureKey(file);
        Entry& e = byFile[k];
        if (e.users == 0)
            e.pixmap = QPixmap(file);
        if (e.pixmap.isNull()) {
            byFile.erase(k);
            return QPixmap();
        }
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
        QImageReader reader(file);
        return reader.canRead() ? reader.size() : QSize();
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

} // namespace platform
