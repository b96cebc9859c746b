#pragma once
// The display list: a retained tree of display objects in content points (320 x 480
// logical screen). Positions name the object's anchor point in its parent's coordinates;
// the anchor is a fraction of the object's own bounds (0,0 = top left, default 0.5,0.5).
// Groups have their origin at (0,0) and ignore anchors. A group owns its children;
// removing an object deletes its subtree. Keep objects you do not own in a QPointer.
#include "platform/input/touch.h"

#include <QColor>
#include <QGraphicsObject>
#include <QString>

namespace platform {

class Group;

class DisplayObject : public QGraphicsObject {
    Q_OBJECT
public:
    explicit DisplayObject(Group* parent = nullptr);
    ~DisplayObject() override;

    // Kind for dumps: "group", "image", "sprite", "text", "rect", "roundedrect", "line",
    // and the controls' "scrollview", "tableview", "switch".
    virtual QString kind() const = 0;

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    // Size of the object's own content before scale (for a group: the bounds of its children).
    virtual double width() const;
    virtual double height() const;

    double anchorX() const { return m_anchorX; }
    double anchorY() const { return m_anchorY; }
    void setAnchor(double ax, double ay);

    double alpha() const { return opacity(); }
    void setAlpha(double a) { setOpacity(a); }
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    void setScale(double xs, double ys);
    // Rotation in degrees about the anchor point (hides QGraphicsItem's, which would turn
    // about the top-left corner). isVisible()/setVisible() are QGraphicsItem's.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    // Fill colour (0..1 components) of rects, texts and tinted images.
    virtual void setFillColor(const QColor& c);
    QColor fillColor() const { return m_fill; }
    // Vertical gradient fill, top colour to bottom colour (rects).
    virtual void setFillGradient(const QColor& top, const QColor& bottom);

    // A mask picture: its white shows the object, its black hides it, and everything
    // outside the picture is hidden. It is centred on the object's centre (a group's
    // origin), moved by the mask position and scaled by the mask scale, in the object's own
    // points; a picture of its own "_hd" name holds two pixels per point. A missing file
    // leaves the object unmasked and returns false.
    bool setMask(const QString& path);
    void clearMask();
    bool hasMask() const;
    void setMaskPosition(double x, double y);
    void setMaskScale(double xs, double ys);
    double maskX() const;
    double maskY() const;
    // The part of the object's own coordinates the mask picture covers (empty: no mask).
    QRectF maskRect() const;

    Group* parentGroup() const;
    // Removes the object from its parent and deletes it (and its subtree) at once.
    void removeSelf();

    // Content bounds in stage (content point) coordinates, after transforms.
    QRectF contentBounds() const;
    // What the object covers in its own coordinates: its content rectangle, for a line the
    // box of its points, for a group its children's bounds within its clip.
    virtual QRectF localBounds() const { return QRectF(QPointF(0, 0), contentSize()); }

    // Touch: the handler returns true when it consumed the event; otherwise the event goes
    // on to the objects below and, at last, to the runtime-wide listeners. A hidden object,
    // or one inside a hidden group, gets no touches; one at alpha 0 (also through its
    // groups) gets them only when it is hit-testable.
    TouchHandler onTouch;
    void setHitTestable(bool on) { m_hitTestable = on; }
    bool isHitTestable() const { return m_hitTestable; }
    // Delivery of one touch phase; the default runs onTouch. Controls built into the
    // platform (scroll views, switches) override it.
    virtual bool handleTouch(const TouchEvent& e)
    {
        const TouchHandler fn = onTouch; // a handler may delete its object, and itself with it
        return fn ? fn(e) : false;
    }
    // Whether a point in the object's own coordinates lies on it (its content rectangle).
    // Groups answer through their children, unless they override this.
    virtual bool hitsLocal(const QPointF& p) const;

    // A free-form tag for the app (e.g. a tile's country code); shown in dumps.
    QString tag;

protected:
    // Subclasses report their own content rectangle with (0,0) at their top-left corner.
    virtual QSizeF contentSize() const { return QSizeF(width(), height()); }
    void updateGeometry(); // re-applies anchor, position and scale after a size change
    // Groups and lines place their own origin at the position and ignore the anchor.
    virtual bool usesAnchor() const { return true; }

    QColor m_fill = QColor(255, 255, 255);

private:
    double m_x = 0, m_y = 0;
    double m_rotation = 0;
    double m_anchorX = 0.5, m_anchorY = 0.5;
    double m_xScale = 1, m_yScale = 1;
    bool m_hitTestable = false;
};

} // namespace platform
