#include "platform/display/rect.h"

#include "platform/display/occlusion.h"
#include "platform/display/render.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

Rect::Rect(double w, double h, Group* parent)
    : DisplayObject(parent)
    , m_w(w)
    , m_h(h)
{
    updateGeometry();
}

void Rect::setSize(double w, double h)
{
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    if (cacheMode() != QGraphicsItem::NoCache || dynamic_cast<RoundedRect*>(this))
        cacheWhileSmall(*this);
    updateGeometry();
    update();
}

void Rect::setFillColor(const QColor& c)
{
    m_gradient = false;
    DisplayObject::setFillColor(c);
}

void Rect::setFillGradient(const QColor& top, const QColor& bottom)
{
    m_gradient = true;
    m_top = top;
    m_bottom = bottom;
    update();
}

void Rect::setStroke(const QColor& c, double width)
{
    prepareGeometryChange();
    m_stroke = c;
    m_strokeWidth = width;
    update();
}

QRectF Rect::boundingRect() const
{
    const double half = m_strokeWidth / 2;
    return QRectF(-half, -half, m_w + 2 * half, m_h + 2 * half);
}

namespace {
QBrush fillBrush(bool gradient, const QColor& fill, const QColor& top, const QColor& bottom, double h)
{
    if (!gradient)
        return QBrush(fill);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}
QPen strokePen(const QColor& c, double w)
{
    if (w <= 0 || !c.isValid())
        return Qt::NoPen;
    QPen pen(c, w);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

QRect Rect::opaqueDevicePixels(const QTransform& toDevice) const
{
    const bool opaque = m_gradient ? m_top.alpha() == 255 && m_bottom.alpha() == 255 : m_fill.alpha() == 255;
    if (!opaque || !isVisible() || effectiveOpacity() < 1.0 || graphicsEffect() || toDevice.type() > QTransform::TxScale
        || toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return QRect();
    // Unantialiased, the fill takes every pixel whose centre it holds: the pixels wholly
    // inside are safe to count on.
    const QRectF r = toDevice.mapRect(QRectF(0, 0, m_w, m_h));
    constexpr double Slack = 1e-4;
    const QPoint from(int(std::ceil(r.left() - Slack)), int(std::ceil(r.top() - Slack)));
    const QPoint to(int(std::floor(r.right() + Slack)) - 1, int(std::floor(r.bottom() + Slack)) - 1);
    return QRect(from, to);
}

void Rect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (hiddenInPaintPass(this))
        return;
    preparePainter(p);
    const QRectF area(0, 0, m_w, m_h);
    const QTransform t = p->worldTransform();
    const QRectF device = t.mapRect(area);
    const bool upright = t.type() <= QTransform::TxScale && t.m22() > 0;
    // Turned by a quarter (the landscape graph), a plain fill on whole device pixels is the
    // same fill of its device rectangle.
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const bool turned = t.type() == QTransform::TxRotate && t.m11() == 0 && t.m22() == 0 && !m_gradient
        && whole(device.left()) && whole(device.top()) && whole(device.right()) && whole(device.bottom());
    if (!upright && !turned) {
        p->setPen(strokePen(m_stroke, m_strokeWidth));
        p->setBrush(fillBrush(m_gradient, m_fill, m_top, m_bottom, m_h));
        p->drawRect(area);
        return;
    }
    // An upright rectangle fills whole pixels without the antialiasing rasteriser, which
    // costs far more for large translucent fills at 3x.
    p->save();
    if (turned)
        p->resetTransform();
    const QTransform toPixels = p->worldTransform();
    const QRectF fill = turned ? device : area;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Qt::NoPen);
    p->setBrush(fillBrush(m_gradient, m_fill, m_top, m_bottom, m_h));
    const bool opaqueColour = !m_gradient && m_fill.alpha() == 255 && p->opacity() >= 1.0;
    if (opaqueColour) {
        p->drawRect(fill);
    } else {
        // Qt blends a fill of more than 95 rows on its thread pool, and waking it costs more
        // than the blending of a band, a row or a gridline: filled in strips of whole device
        // rows, each pixel is blended once, on this thread.
        constexpr int StripRows = 64;
        for (double y = device.top(); y < device.bottom(); y = std::floor(y) + StripRows) {
            const double end = std::min(device.bottom(), std::floor(y) + StripRows);
            const double top = (y - toPixels.dy()) / toPixels.m22(), bottom = (end - toPixels.dy()) / toPixels.m22();
            p->drawRect(QRectF(fill.left(), top, fill.width(), bottom - top));
        }
    }
    p->restore();
    if (m_strokeWidth > 0 && m_stroke.isValid()) {
        p->setRenderHint(QPainter::Antialiasing, !upright);
        p->setPen(strokePen(m_stroke, m_strokeWidth));
        p->setBrush(Qt::NoBrush);
        p->drawRect(area);
    }
}

RoundedRect::RoundedRect(double w, double h, double radius, Group* parent)
    : Rect(w, h, parent)
    , m_radius(radius)
{
    // Its antialiased outline costs a path rasterisation: drawn once, kept, like a text.
    cacheWhileSmall(*this);
}

void RoundedRect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (hiddenInPaintPass(this))
        return;
    preparePainter(p);
    p->setPen(strokePen(m_stroke, m_strokeWidth));
    p->setBrush(fillBrush(m_gradient, m_fill, m_top, m_bottom, m_h));
    const double r = std::min({m_radius, m_w / 2, m_h / 2});
    p->drawRoundedRect(QRectF(0, 0, m_w, m_h), r, r);
}

} // namespace platform
