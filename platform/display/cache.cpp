#include "platform/display/cache.h"

#include <QPainter>

namespace platform {

void SubtreeCache::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap pixels = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixels.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    // The picture holds the subtree's opacity already, and lies on whole device pixels.
    painter->setOpacity(1.0);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(offset, pixels);
    painter->restore();
}

} // namespace platform
