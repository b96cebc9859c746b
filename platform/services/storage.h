#pragma once
// The app's two folders, documents (settings, favourites) and temporary (site icons), and
// whole-file reads and atomic writes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class Storage {
public:
    // Uses the two folders given, creating them when they are missing.
    Storage(const QString& documentsDir, const QString& temporaryDir);
    // "documents" and "tmp" below one data folder, as a run with its own data folder uses.
    static Storage inDataDir(const QString& dataDir);
    // The platform's own locations for this application.
    static Storage standard();

    QString documentsDir() const { return m_documents; }
    QString temporaryDir() const { return m_temporary; }
    // True when both folders exist.
    bool isReady() const;

    // The path of a file in a folder; empty when `name` is not a plain file name (a
    // separator, "." or ".."), so a name from outside can never reach another folder.
    QString documentPath(const QString& name) const;
    QString temporaryPath(const QString& name) const;

    // The whole content of a file; nothing when it cannot be opened or read.
    static std::optional<QByteArray> readFile(const QString& path);
    // Replaces the file in one step: the bytes go to a temporary file in the same folder,
    // which is flushed and renamed over the old one. On any failure the old file is kept
    // and the result is false.
    static bool writeFileAtomic(const QString& path, const QByteArray& bytes);
    // Removes from the documents folder what atomic writes of these files left behind when
    // the process died before the rename: a file "NAME." followed by six letters or digits.
    // Nothing else is touched. Returns how many were removed.
    int removeUnfinishedWrites(const QStringList& names) const;

private:
    static QString inFolder(const QString& dir, const QString& name);

    QString m_documents;
    QString m_temporary;
};

} // namespace platform
