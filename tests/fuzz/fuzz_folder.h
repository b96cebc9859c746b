#pragma once
// The folder the file targets write in, for the whole run. Every save ends in a sync to
// disk; in memory (tmpfs) a sync costs nothing, so a run tries a hundred times the inputs.
#include <QDir>
#include <QTemporaryDir>

inline const QTemporaryDir& fuzzFolder()
{
    static const QTemporaryDir dir{
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/quillon-fuzz-XXXXXX")};
    return dir;
}
