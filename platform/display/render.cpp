#include "platform/display/render.h"

#include "platform/display/mask.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/scene/stage.h"

#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace platform {

QRect devicePixelsOf(const QRectF& rect, const QTransform& toDevice)
{
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return QRect();
    // The size by the picture's own extent, not by where its edges round: moving by a fraction
    // of a pixel (a slide), it keeps the copy scaled for it rather than scaling anew.
    const QRectF area = toDevice.mapRect(rect);
    const QPoint at(int(std::lround(area.left())), int(std::lround(area.top())));
    return QRect(at, QSize(int(std::lround(area.width())), int(std::lround(area.height()))));
}

void preparePainter(QPainter* p)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->setRenderHint(QPainter::TextAntialiasing);
}

QPainter::RenderHints sceneRenderHints()
{
    return QPainter::Antialiasing | QPainter::TextAntialiasing;
}

namespace {

// Paints an item and its visible descendants in stacking order, the way the scene would,
// without anything else that lies in the same area.
void paintTree(QPainter* p, QGraphicsItem* item, bool isRoot);

void paintContent(QPainter* p, QGraphicsItem* item)
{
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        p->setClipPath(item->shape(), Qt::IntersectClip);
    if (!(item->flags() & QGraphicsItem::ItemHasNoContents)) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        item->paint(p, &option, nullptr);
    }
    const QList<QGraphicsItem*> children = item->childItems(); // sorted bottom to top
    for (QGraphicsItem* c : children)
        paintTree(p, c, false);
}

void paintTree(QPainter* p, QGraphicsItem* item, bool isRoot)
{
    if (!item->isVisible() && !isRoot)
        return;
    p->save();
    if (!isRoot)
        p->setTransform(item->transform(), true);
    p->setOpacity(p->opacity() * item->opacity());
    auto* mask = dynamic_cast<MaskEffect*>(item->graphicsEffect());
    if (!mask) {
        paintContent(p, item);
        p->restore();
        return;
    }
    // A masked subtree is drawn into a layer of its own, which the mask then cuts.
    const QSize size(p->device()->width(), p->device()->height());
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        preparePainter(&lp);
        lp.setTransform(p->transform());
        paintContent(&lp, item);
    }
    mask->apply(layer, p->transform());
    p->setTransform(QTransform());
    p->drawImage(0, 0, layer);
    p->restore();
}

} // namespace

bool renderToPng(DisplayObject* obj, const QString& file, double scale)
{
    if (!obj || scale <= 0)
        return false;
    // The object's own transform places it in its parent; the picture shows it in place
    // of its own bounds, so only its size, scale and rotation matter.
    QRectF bounds = obj->transform().mapRect(obj->boundingRect().united(obj->localBounds()));
    if (dynamic_cast<Group*>(obj))
        bounds = obj->transform().mapRect(obj->localBounds());
    if (bounds.isEmpty())
        bounds = QRectF(bounds.topLeft(), QSizeF(1, 1));
    const QSize px(std::max(1, int(std::ceil(bounds.width() * scale))),
                   std::max(1, int(std::ceil(bounds.height() * scale))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        preparePainter(&p);
        p.scale(scale, scale);
        p.translate(-bounds.topLeft());
        p.setTransform(obj->transform(), true);
        p.setOpacity(1.0);
        paintTree(&p, obj, true);
    }
    return img.save(file, "PNG");
}

void cacheWhileSmall(QGraphicsItem& item)
{
    // In content points, so the same items keep pictures at every scale.
    const double screen = Stage::ContentWidth * Stage::ContentHeight;
    const QSizeF points = item.boundingRect().size();
    const bool small = points.width() * points.height() <= screen / 16;
    const QGraphicsItem::CacheMode mode = small ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache;
    if (item.cacheMode() != mode)
        item.setCacheMode(mode); // setting it again would drop the picture kept
}

namespace {
void releaseItemPixels(QGraphicsItem* item)
{
    if (auto* image = dynamic_cast<Image*>(item))
        image->releasePixels();
    else if (auto* sprite = dynamic_cast<Sprite*>(item))
        sprite->releasePixels();
    else if (auto* text = dynamic_cast<Text*>(item))
        text->releasePixels();
    // Qt drops an item's cached picture when its cache mode changes, and repaints nothing.
    if (item->cacheMode() == QGraphicsItem::DeviceCoordinateCache) {
        item->setCacheMode(QGraphicsItem::NoCache);
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }
    for (QGraphicsItem* child : item->childItems())
        releaseItemPixels(child);
}
} // namespace

void releasePixels(Group* root)
{
    if (root)
        releaseItemPixels(root);
}

} // namespace platform
