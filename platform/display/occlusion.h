#pragma once
// Painting what shows: a paint pass of the stage leaves out the pictures and rectangles
// that lie wholly under an opaque one covering everything the pass exposes (a list page's
// gradient over the shell's background), and the background fill under it. Internal to the
// display list.
#include <QRectF>

class QGraphicsItem;
class QPainter;

namespace platform {

// Opens a pass over root's tree for the scene area exposed to the painter; returns whether
// an opaque item covers all of it (the background need not be filled).
bool beginPaintPass(const QGraphicsItem* root, const QPainter* p, const QRectF& exposed);
void endPaintPass();

// Whether the item may skip its paint in the open pass. Only items that paint themselves on
// every frame ask: one painting into a cache of its own must always paint.
bool hiddenInPaintPass(const QGraphicsItem* item);

} // namespace platform
