#pragma once
// A display object that holds others, bottom to top, and may clip them.
#include "platform/display/displayobject.h"

#include <QList>
#include <QPainterPath>

namespace platform {

class Group : public DisplayObject {
    Q_OBJECT
public:
    explicit Group(Group* parent = nullptr);
    ~Group() override;
    QString kind() const override { return QStringLiteral("group"); }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
    bool hitsLocal(const QPointF& p) const override;

    // Inserts obj on top (or at index, 0 = bottom, -1 = top); takes ownership, moving it
    // from any previous parent while keeping its position values. Containers such as the
    // scroll view put inserted objects into their content.
    void insert(DisplayObject* obj) { insert(-1, obj); }
    void insert(int index, DisplayObject* obj);
    int numChildren() const;
    DisplayObject* child(int i) const; // 0 = bottom-most
    void toFront(DisplayObject* obj);
    void toBack(DisplayObject* obj);

    // Clips the children to a rectangle in the group's own coordinates (a mask).
    void setClip(const QRectF& r);
    void clearClip();
    QRectF clip() const { return m_clip; }

    // Draws the subtree from a picture at device pixels, made anew only when something in
    // it changes or it moves: for groups of many translucent pieces that mostly stand still.
    // What the tree holds is unchanged. A mask takes the cache's place (it cuts once anyway).
    void setCached(bool on);
    bool isCached() const;

    double width() const override;
    double height() const override;
    // The children's bounds in the group's own coordinates (before its clip).
    QRectF childrenBounds() const;

    QRectF localBounds() const override;

protected:
    bool usesAnchor() const override { return false; }
    // Where insert() puts objects; a container answers its content group. Objects insert
    // themselves from their base constructor, so this must not look at obj.
    virtual Group* insertTarget() { return this; }
    void insertChild(int index, DisplayObject* obj); // into this group itself

private:
    friend class DisplayObject;
    void forget(DisplayObject* obj);
    void restack(int from);
    QList<DisplayObject*> m_children; // bottom to top
    QRectF m_clip;
};

} // namespace platform
