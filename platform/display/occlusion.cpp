#include "platform/display/occlusion.h"

#include "platform/display/image.h"
#include "platform/display/rect.h"

#include <QGraphicsItem>
#include <QPainter>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

std::unordered_set<const QGraphicsItem*>& hidden()
{
    static std::unordered_set<const QGraphicsItem*> items;
    return items;
}

// Whether an item, painted on its own at full opacity, leaves no pixel of `area` uncovered.
bool coversOpaquely(const QGraphicsItem* item, const QTransform& toDevice, const QRect& area)
{
    if (item->cacheMode() != QGraphicsItem::NoCache || item->effectiveOpacity() < 1.0)
        return false;
    const QTransform t = item->sceneTransform() * toDevice;
    // Most items are far smaller than the area: they are told apart before a picture of
    // theirs would be decoded.
    if (!t.mapRect(item->boundingRect()).contains(QRectF(area).adjusted(0.01, 0.01, -0.01, -0.01)))
        return false;
    if (const auto* picture = dynamic_cast<const Image*>(item))
        return picture->opaqueDevicePixels(t).contains(area);
    if (const auto* rect = dynamic_cast<const Rect*>(item))
        return rect->opaqueDevicePixels(t).contains(area);
    return false;
}

// Appends the items with contents in paint order (bottom first), noting the last one that
// covers the area. Subtrees drawn through an effect are neither left out nor covers, and
// nothing inside a clip counts as a cover.
void walk(const QGraphicsItem* item, const QTransform& toDevice, const QRect& area, bool clipped,
          std::vector<const QGraphicsItem*>& order, std::ptrdiff_t& cover)
{
    for (const QGraphicsItem* c : item->childItems()) { // bottom to top
        if (!c->isVisible() || c->effectiveOpacity() <= 0 || c->graphicsEffect())
            continue;
        if (!(c->flags() & QGraphicsItem::ItemHasNoContents)) {
            order.push_back(c);
            if (!clipped && coversOpaquely(c, toDevice, area))
                cover = std::ptrdiff_t(order.size()) - 1;
        }
        walk(c, toDevice, area, clipped || (c->flags() & QGraphicsItem::ItemClipsChildrenToShape), order, cover);
    }
}

} // namespace

bool beginPaintPass(const QGraphicsItem* root, const QPainter* p, const QRectF& exposed)
{
    hidden().clear();
    if (!root)
        return false;
    const QTransform& toDevice = p->worldTransform();
    const QRect area = toDevice.mapRect(exposed).toAlignedRect();
    std::vector<const QGraphicsItem*> order;
    std::ptrdiff_t cover = -1;
    walk(root, toDevice, area, false, order, cover);
    for (std::ptrdiff_t i = 0; i < cover; ++i)
        hidden().insert(order[std::size_t(i)]);
    return cover >= 0;
}

void endPaintPass()
{
    hidden().clear();
}

bool hiddenInPaintPass(const QGraphicsItem* item)
{
    return item->cacheMode() == QGraphicsItem::NoCache && hidden().count(item) > 0;
}

} // namespace platform
