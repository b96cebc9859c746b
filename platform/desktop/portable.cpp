// The door's portable side, for builds without the desktop's tricks: every caller then takes
// Qt's own path.
#include "platform/desktop/desktop.h"

#include <QCoreApplication>

namespace platform::desktop {

bool trickOn(const char*)
{
    return false;
}
QImage decodeJpeg(const QString&, const QRect&)
{
    return QImage();
}
bool useOwnFontConfiguration()
{
    return false;
}
void useSystemFontConfiguration()
{
}

const FontFace* fontFaces(int* count)
{
    *count = 0;
    return nullptr;
}

void returnFreedMemory()
{
}

void boundTheHeap()
{
}

QString programFolder()
{
    return QString();
}

} // namespace platform::desktop
