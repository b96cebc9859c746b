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
    // freed, up to 32 MB, and from then on keeps even screen-sized pictures (the frame, the
    // background, a sprite's sheet) in the heap, where what they free stays resident between
    // the blocks still used. A fixed threshold maps each such picture on its own, handed back
    // whole when it is freed. Lower, it would map the pictures a moving frame makes anew (a
    // masked carousel's, 2 to 3 MB at 3x) and fault their pages in on every frame: 2.5 times
    // the carousel's frame.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    // The heap's top is handed back only past this much: frames that free and make pictures
    // of a few megabytes would otherwise shrink and grow it every time. Leaving a screen
    // hands back everything freed (returnFreedMemory).
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    // Without it, each worker thread's arena holds on to what its readings freed.
    mallopt(M_ARENA_MAX, 2);
}

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace platform::desktop
