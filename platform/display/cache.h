#pragma once
// The effect behind Group::setCached; internal to the display list.
#include <QGraphicsEffect>

namespace platform {

// Draws its item's subtree from one picture at device pixels. Qt keeps the picture until
// something in the subtree changes or the subtree moves on the device, and then paints it
// anew, so a subtree of many translucent pieces costs one copy per frame while it stands still.
class SubtreeCache : public QGraphicsEffect {
protected:
    void draw(QPainter* painter) override;
};

} // namespace platform
