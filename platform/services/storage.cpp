#include "platform/services/storage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

Storage::Storage(const QString& documentsDir, const QString& temporaryDir)
    : m_documents(QDir::cleanPath(documentsDir)), m_temporary(QDir::cleanPath(temporaryDir))
{
    QDir().mkpath(m_documents);
    QDir().mkpath(m_temporary);
}

Storage Storage::inDataDir(const QString& dataDir)
{
    const QDir dir(dataDir);
    return Storage(dir.filePath(QStringLiteral("documents")), dir.filePath(QStringLiteral("tmp")));
}

Storage Storage::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return Storage(data, QDir(cache).filePath(QStringLiteral("tmp")));
}

bool Storage::isReady() const
{
    return QDir(m_documents).exists() && QDir(m_temporary).exists();
}

QString Storage::documentPath(const QString& name) const
{
    return inFolder(m_documents, name);
}

QString Storage::temporaryPath(const QString& name) const
{
    return inFolder(m_temporary, name);
}

QString Storage::inFolder(const QString& dir, const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return QString();
    return dir + u'/' + name;
}

std::optional<QByteArray> Storage::readFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool Storage::writeFileAtomic(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() does not report a buffered write that fails on its final flush (a full disk
    // would then replace the file with a truncated one), so the flush is checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
