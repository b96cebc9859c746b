#include "platform/services/storage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace platform {

namespace {

// The name of a temporary file of an atomic write of `name`: "NAME.XXXXXX", the six
// characters letters or digits (the placeholder Qt's temporary files fill in).
bool isUnfinishedWriteOf(const QString& entry, const QString& name)
{
    constexpr qsizetype kPlaceholder = 6;
    if (entry.size() != name.size() + 1 + kPlaceholder || !entry.startsWith(name) || entry.at(name.size()) != u'.')
        return false;
    for (qsizetype i = entry.size() - kPlaceholder; i < entry.size(); ++i) {
        const char16_t c = entry.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

} // namespace

Storage::Storage(const QString& documentsDir, const QString& temporaryDir)
    : m_documents(QDir::cleanPath(documentsDir))
    , m_temporary(QDir::cleanPath(temporaryDir))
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

int Storage::removeUnfinishedWrites(const QStringList& names) const
{
    QStringList plain;
    for (const QString& name : names)
        if (!inFolder(m_documents, name).isEmpty())
            plain << name;
    int removed = 0;
    const QDir dir(m_documents);
    // Files only (a link is removed as a link); folders of such names are left alone.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool ours = std::any_of(plain.begin(), plain.end(),
                                      [&entry](const QString& name) { return isUnfinishedWriteOf(entry, name); });
        if (ours && QFile::remove(dir.filePath(entry)))
            ++removed;
    }
    return removed;
}

} // namespace platform
