#include "platform/desktop/desktop.h"

#include "platform/core/workers.h"

#include <QBackingStore>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::desktop {

bool trickOn(const char* name)
{
    static const QList<QByteArray> off = qgetenv("QUILLON_PORTABLE").split(',');
    return !off.contains(QByteArray(name));
}

// The first frame writes every pixel of the window's fresh backing store: sized now, its
// pages are faulted in on a worker while the first screen is built, not one by one in the
// paint. Populating leaves what memory holds as it is, so the paint may overlap it; it is
// done a few pages at a time, as it holds the lock the main thread's own mappings need.
void prefaultBackingStore(QWidget& window)
{
#ifdef MADV_POPULATE_WRITE
    if (!trickOn("prefault"))
        return;
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    store->resize(window.size());
    const QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto* image = static_cast<const QImage*>(device);
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = (quintptr(image->constBits()) + page - 1) & ~(page - 1);
    const quintptr to = (quintptr(image->constBits()) + quintptr(image->sizeInBytes())) & ~(page - 1);
    if (to > from)
        startOnWorker([from, to] {
            constexpr quintptr Step = 64 * 1024;
            for (quintptr at = from; at < to; at += Step)
                madvise(reinterpret_cast<void*>(at), std::min(Step, to - at), MADV_POPULATE_WRITE);
        });
#else
    Q_UNUSED(window);
#endif
}

QString programFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(); }

} // namespace platform::desktop
