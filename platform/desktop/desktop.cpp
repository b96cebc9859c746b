#include "platform/desktop/desktop.h"

#include <QByteArray>
#include <QFileInfo>
#include <malloc.h>

// Under AddressSanitizer the heap is the sanitizer's, and glibc's own arenas, which
// malloc_trim walks, were never set up.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_HEAP_IS_GLIBC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_HEAP_IS_GLIBC 0
#endif
#endif
#ifndef QUILLON_HEAP_IS_GLIBC
#define QUILLON_HEAP_IS_GLIBC 1
#endif

namespace platform::desktop {

bool trickOn(const char* name)
{
    // Read at each call, not kept in a static: a worker may ask while the process ends and
    // its statics are being destroyed.
    return !qgetenv("QUILLON_PORTABLE").split(',').contains(QByteArray(name));
}

void returnFreedMemory()
{
    if (QUILLON_HEAP_IS_GLIBC && trickOn("trim"))
        malloc_trim(0);
}

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace platform::desktop
