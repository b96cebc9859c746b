#pragma once
// Painting display objects outside the scene: into PNG files.
#include <QPainter>

class QGraphicsItem;
#include <QString>

namespace platform {

class DisplayObject;
class Group;

// Renders a display object (and its subtree) to a PNG file at the given pixels per content
// point; returns false when the file could not be written.
bool renderToPng(DisplayObject* obj, const QString& file, double scale = 2.0);

// The whole device pixels a picture drawn over rect (in item coordinates) covers under an
// upright item-to-device transform, as drawn 1:1: its size rounded, its top left rounded;
// empty under any other transform.
QRect devicePixelsOf(const QRectF& rect, const QTransform& toDevice);

// The render hints every display object paints with.
void preparePainter(QPainter* p);

// The hints a painter of the whole scene starts with. Smooth resampling is asked for by each
// object that scales a picture; the copies of the pictures Qt keeps of texts, lines and
// cached groups lie on whole pixels, and without the hint they take Qt's fast blend rather
// than its resampling path, which at 3x hands every tall copy to a thread pool.
QPainter::RenderHints sceneRenderHints();

// Has Qt keep a picture of the item at device pixels (QGraphicsItem::DeviceCoordinateCache)
// while it covers at most a sixteenth of the screen, and draw it directly when larger: a page
// of wrapped text at 3x would keep megabytes of mostly clear pixels. Called again whenever its
// bounds change; a cache already kept stays as long as the mode does not change.
void cacheWhileSmall(QGraphicsItem& item);

// Lets go of the pixels the objects under root keep to be drawn fast (their pictures and the
// scaled copies, Qt's cached pictures of texts, lines and shapes), for a tree nobody sees any
// more; they are made again when it is drawn next.
void releasePixels(Group* root);

} // namespace platform
