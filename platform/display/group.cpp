/*
 * Keeps an ordered list of children and mirrors that order in their z values, so that the scene
 * stacks them as the list does. Insertion passes through the target group to insertChild(), which
 * takes the object from its old group before parenting it and renumbering from its index up. Sizes
 * are worked out from the children at each call, not stored.
 */
#include "platform/display/group.h"

#include "platform/display/cache.h"

#include <algorithm>

namespace platform {

Group::Group(Group* parent)
    : DisplayObject(parent)
{
    setFlag(ItemHasNoContents);
    updateGeometry();
}

Group::~Group()
{
    // Children go first, while this is still a Group they can unregister from.
    const QList<DisplayObject*> children = m_children;
    // Emptied first, so a child that unregisters finds nothing to remove; the loop runs over the
    // copy.
    m_children.clear();
    for (DisplayObject* c : children)
        delete c;
}

QRectF Group::boundingRect() const
{
    return m_clip.isNull() ? QRectF() : m_clip;
}

QPainterPath Group::shape() const
{
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

bool Group::hitsLocal(const QPointF&) const
{
    return false;
}

void Group::insert(int index, DisplayObject* obj)
{
    Group* target = insertTarget();
    (target ? target : this)->insertChild(index, obj);
}

void Group::insertChild(int index, DisplayObject* obj)
{
    if (!obj || obj == this)
        return;
    // Leaving comes before the index check: in A, B, C, moving A to index 2 leaves B, C and then
    // gives B, C, A.
    if (Group* old = obj->parentGroup())
        old->forget(obj);
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    m_children.insert(index, obj);
    obj->setParentItem(this);
    restack(index);
}

// Gaps in the z values keep the order, so a child that leaves needs no restacking.
void Group::forget(DisplayObject* obj)
{
    m_children.removeOne(obj);
}

// Stacking follows the list: each child from the given index on lies above the one before.
void Group::restack(int from)
{
    // With z values 0, 2 left after a removal, an appended child gets 3; unchanged values are not
    // set again.
    for (int i = std::max(0, from); i < m_children.size(); ++i) {
        const double z = i == 0 ? 0.0 : m_children[i - 1]->zValue() + 1;
        if (m_children[i]->zValue() != z)
            m_children[i]->setZValue(z);
    }
}

int Group::numChildren() const
{
    return int(m_children.size());
}

DisplayObject* Group::child(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children[i] : nullptr;
}

void Group::toFront(DisplayObject* obj)
{
    if (m_children.removeOne(obj)) {
        m_children.append(obj);
        restack(int(m_children.size()) - 1);
    }
}

void Group::toBack(DisplayObject* obj)
{
    if (m_children.removeOne(obj)) {
        m_children.prepend(obj);
        restack(0);
    }
}

void Group::setClip(const QRectF& r)
{
    // Must come before m_clip changes, since boundingRect() answers from it.
    prepareGeometryChange();
    m_clip = r;
    setFlag(ItemClipsChildrenToShape, true);
}

void Group::clearClip()
{
    prepareGeometryChange();
    m_clip = QRectF();
    setFlag(ItemClipsChildrenToShape, false);
}

void Group::setCached(bool on)
{
    // An item holds one graphics effect, and setting another deletes it, so a mask must not be
    // replaced here.
    if (on == isCached() || hasMask())
        return;
    setGraphicsEffect(on ? new SubtreeCache : nullptr); // the item owns the effect
}

bool Group::isCached() const
{
    return dynamic_cast<SubtreeCache*>(graphicsEffect()) != nullptr;
}

QRectF Group::childrenBounds() const
{
    QRectF r;
    bool any = false;
    for (DisplayObject* c : m_children) {
        const QRectF local = c->localBounds();
        if (local.isNull() && dynamic_cast<Group*>(c))
            continue; // an empty group takes no room
        const QRectF mapped = c->transform().mapRect(local);
        r = any ? r.united(mapped) : mapped;
        any = true;
    }
    return r;
}

QRectF Group::localBounds() const
{
    const QRectF r = childrenBounds();
    if (m_clip.isNull() || r.isNull())
        return r;
    return r.intersected(m_clip);
}

double Group::width() const
{
    // The clip does not count: children spanning 0 to 500 under a clip of 0 to 320 give 500 here,
    // but 320 in localBounds().
    return childrenBounds().width();
}
double Group::height() const
{
    return childrenBounds().height();
}

} // namespace platform
