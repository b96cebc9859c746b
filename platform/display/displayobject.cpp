/*
 * Places display items within their parent and hangs picture masks on them. The setters for
 * position, scale, rotation and anchor store their values, and updateGeometry rebuilds one Qt
 * transform from all of them, so their order does not matter. A mask's state lives in the item's
 * graphics effect, which the mask methods find by its type; without one the setters drop their
 * values and the getters return zeros, so a mask is set before it is placed.
 */
#include "platform/display/displayobject.h"

#include "platform/display/mask.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/pictures.h"
#include "platform/scene/stage.h"

#include <QFileInfo>

namespace platform {

DisplayObject::DisplayObject(Group* parent)
{
    if (parent)
        parent->insert(this);
}

DisplayObject::~DisplayObject()
{
    // Null for an item without a parent, and also when the parent's destruction has already
    // reached its QGraphicsItem part: the cast then fails and the dead group is left untouched.
    if (Group* g = parentGroup()) {
        // Qt's own destructor leaves the pictures of cached or masked ancestors as they were:
        // the parent's change makes them be drawn anew.
        g->prepareGeometryChange();
        g->forget(this);
    }
}

void DisplayObject::setX(double x)
{
    m_x = x;
    updateGeometry();
}

void DisplayObject::setY(double y)
{
    m_y = y;
    updateGeometry();
}

void DisplayObject::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
    updateGeometry();
}

double DisplayObject::width() const
{
    return boundingRect().width();
}
double DisplayObject::height() const
{
    return boundingRect().height();
}

void DisplayObject::setAnchor(double ax, double ay)
{
    m_anchorX = ax;
    m_anchorY = ay;
    updateGeometry();
}

void DisplayObject::setScale(double xs, double ys)
{
    m_xScale = xs;
    m_yScale = ys;
    updateGeometry();
}

void DisplayObject::setRotation(double degrees)
{
    m_rotation = degrees;
    updateGeometry();
}

void DisplayObject::setFillColor(const QColor& c)
{
    m_fill = c;
    update();
}

void DisplayObject::setFillGradient(const QColor& top, const QColor&)
{
    setFillColor(top);
}

namespace {
MaskEffect* maskOf(const DisplayObject* o)
{
    return dynamic_cast<MaskEffect*>(o->graphicsEffect());
}
} // namespace

bool DisplayObject::setMask(const QString& path)
{
    const QString file = Image::resolve(path, Stage::current() ? Stage::current()->contentScale() : 1.0);
    const QSize pixels = file.isEmpty() ? QSize() : pictureSize(file);
    // A path that resolves to no file and a picture without a valid size both end here, and the
    // mask set earlier goes too.
    if (!pixels.isValid()) {
        clearMask();
        return false;
    }
    const bool hd = QFileInfo(file).completeBaseName().endsWith(QLatin1String("_hd"));
    MaskEffect* old = maskOf(this);
    auto* effect = new MaskEffect(*this, file, pixels, hd ? 2.0 : 1.0);
    if (old) { // a new picture keeps the position and scale
        effect->x = old->x;
        effect->y = old->y;
        effect->xScale = old->xScale;
        effect->yScale = old->yScale;
    }
    setGraphicsEffect(effect); // the item owns it and deletes the old one
    return true;
}

void DisplayObject::clearMask()
{
    // The check leaves an effect of another kind, such as a subtree cache, in place.
    if (maskOf(this))
        setGraphicsEffect(nullptr);
}

bool DisplayObject::hasMask() const
{
    return maskOf(this) != nullptr;
}

void DisplayObject::setMaskPosition(double x, double y)
{
    if (MaskEffect* m = maskOf(this)) {
        m->x = x;
        m->y = y;
        m->placeChanged();
    }
}

void DisplayObject::setMaskScale(double xs, double ys)
{
    if (MaskEffect* m = maskOf(this)) {
        m->xScale = xs;
        m->yScale = ys;
        m->placeChanged();
    }
}

double DisplayObject::maskX() const
{
    return maskOf(this) ? maskOf(this)->x : 0;
}
double DisplayObject::maskY() const
{
    return maskOf(this) ? maskOf(this)->y : 0;
}
QRectF DisplayObject::maskRect() const
{
    return maskOf(this) ? maskOf(this)->maskRect() : QRectF();
}

Group* DisplayObject::parentGroup() const
{
    return dynamic_cast<Group*>(parentItem());
}

void DisplayObject::removeSelf()
{
    delete this;
}

QRectF DisplayObject::contentBounds() const
{
    // The upright box around the mapped corners: a 10 x 10 item turned by 45 degrees gives one
    // about 14.1 wide.
    return sceneTransform().mapRect(localBounds());
}

bool DisplayObject::hitsLocal(const QPointF& p) const
{
    return localBounds().contains(p);
}

void DisplayObject::updateGeometry()
{
    // Scale and rotation turn about the anchor point, which sits at (m_x, m_y) in the
    // parent; Qt's own rotation would turn about the top-left corner.
    QTransform t;
    // Points pass through these steps last to first. With a 20 x 20 size, anchors of 0.5 and
    // position (100, 50), the local centre (10, 10) first moves to (0, 0), where scale and
    // rotation leave it, and then to (100, 50).
    t.translate(m_x, m_y);
    t.rotate(m_rotation);
    t.scale(m_xScale, m_yScale);
    if (usesAnchor()) {
        const QSizeF s = contentSize();
        t.translate(-m_anchorX * s.width(), -m_anchorY * s.height());
    }
    if (transform() != t)
        setTransform(t);
}

} // namespace platform
