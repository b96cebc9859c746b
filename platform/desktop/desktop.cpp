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

void boundTheHeap()
{
    if (!QUILLON_HEAP_IS_GLIBC || !trickOn("heap"))
        return;
    // glibc raises its threshold for mapping a block of its own each time such a block is
    // freed, up to 32 MB, and from then on keeps the pictures of screens and caches in the
    // heap, where what they free stays resident between the blocks still used. A fixed
    // threshold keeps every picture of a quarter megabyte or more in a mapping of its own,
    // handed back whole when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Without it, each worker thread's arena holds on to what its readings freed.
    mallopt(M_ARENA_MAX, 2);
}

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace platform::desktop
