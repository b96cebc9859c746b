#include "platform/desktop/desktop.h"

#include <QByteArray>
#include <QFileInfo>
#include <malloc.h>

namespace platform::desktop {

bool trickOn(const char* name)
{
    static const QList<QByteArray> off = qgetenv("QUILLON_PORTABLE").split(',');
    return !off.contains(QByteArray(name));
}

void returnFreedMemory()
{
    if (trickOn("trim"))
        malloc_trim(0);
}

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace platform::desktop
