/*
 * Implements the shared drawing vocabulary: colour arithmetic, the two fonts, and painted shapes
 * built from gradients and offset dark copies. The larger shapes are layered from the simpler
 * ones, with shadows first and highlights later, so the order of the draw calls is part of the
 * look. Several functions leave their own pen, brush or font set on the painter, so callers should
 * set what they need before drawing on; glow and icon restore the painter's state.
 */
#include "style.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

namespace style {

// Moves each channel, alpha included, linearly from a at t = 0 to b at t = 1; t is not clamped.
// For red going from 114 to 2, t = 0.55 gives about 52.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Replaces the alpha instead of scaling it, so callers that want a fainter version multiply by the
// old value themselves, as glow does. The colour arrives by value and the caller's copy is
// unchanged.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

QFont bebas(double px)
{
    QFont f(QStringLiteral("Bebas Neue"));
    f.setStyleName(QStringLiteral("Bold"));
    // Qt takes whole pixel sizes above zero, so fractions are rounded and tiny results are raised
    // to 1.
    f.setPixelSize(qMax(1, qRound(px)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont sans(double px, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, double radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The pen stays off after the call. The button and input box code relies on that when it
    // paints its next layer with only a new brush.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

void glow(QPainter& p, const QPointF& c, double rx, double ry, const QColor& colour)
{
    p.save();
    p.translate(c);
    // Squeezes a circle of radius rx into the ellipse, so the gradient is stretched with it. With
    // rx 22 and ry 14 the vertical factor is about 0.64; rx must not be zero.
    p.scale(1, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, colour);
    g.setColorAt(0.45, alpha(colour, colour.alphaF() * 0.35));
    g.setColorAt(1, alpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

void button(QPainter& p, const QRectF& r, const QString& label, const QColor& top, const QColor& bottom)
{
    // The body is 2 points lower in height than r, so this is exactly half of it and the ends are
    // full semicircles: a height of 25 gives a body of 23 and a radius of 11.5.
    const double rad = r.height() / 2 - 1;
    // Drop shadow, body, then a gloss over the upper half and a bright rim on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.adjusted(0.5, 1.5, -0.5, 0.5), rad, rad);
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -1.5);
    verticalGradient(p, body, top, bottom, rad);
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 15));
    p.setBrush(gloss);
    p.drawRoundedRect(body.adjusted(1.5, 1, -1.5, -body.height() / 2), rad - 1.5, rad - 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawRoundedRect(body, rad, rad);
    QFont f = bebas(body.height() * 0.62);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(body.translated(0, 1.0), Qt::AlignCenter, label);
    p.setPen(Qt::white);
    p.drawText(body.translated(0, 0.2), Qt::AlignCenter, label);
}

void inputBox(QPainter& p, const QRectF& r)
{
    // The margin leaves room for the dark surround, which reaches 1.5 points sideways and 3 below
    // the box.
    const QRectF box = r.adjusted(3, 4, -3, -5);
    const double rad = 7;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(box.adjusted(-1.5, -1, 1.5, 3), rad + 1.5, rad + 1.5);
    p.setBrush(QColor(255, 255, 255, 38));
    p.drawRoundedRect(box.adjusted(-1, 0.5, 1, 1.5), rad + 1, rad + 1);
    verticalGradient(p, box, QColor(222, 232, 238), style::paper, rad);
    // An inner shadow along the top edge makes the box read as sunken.
    QLinearGradient inner(box.topLeft(), box.topLeft() + QPointF(0, 7));
    inner.setColorAt(0, QColor(0, 30, 45, 70));
    inner.setColorAt(1, QColor(0, 30, 45, 0));
    p.setBrush(inner);
    p.drawRoundedRect(box, rad, rad);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 40, 60, 90), 1));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
}

void chevron(QPainter& p, const QRectF& r, int dir, const QColor& c, double width)
{
    // Half the stroke plus half a point keeps the main line inside r: a width of 3 gives an inset
    // of 2, of which the stroke covers 1.5.
    const double inset = width / 2 + 0.5;
    const double xTip = dir > 0 ? r.right() - inset : r.left() + inset;
    const double xBack = dir > 0 ? r.left() + inset + r.width() * 0.18 : r.right() - inset - r.width() * 0.18;
    QPainterPath path;
    path.moveTo(xBack, r.top() + inset);
    path.lineTo(xTip, r.center().y());
    path.lineTo(xBack, r.bottom() - inset);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 80), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The dark copy must come first, or it would cover the coloured stroke.
    p.drawPath(path.translated(0, 0.8));
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void engraved(QPainter& p, const QRectF& r, const QFont& f, const QString& s, const QColor& c, int align)
{
    p.setFont(f);
    p.setPen(QColor(0, 20, 30, 150));
    p.drawText(r.translated(0, 1), align, s);
    p.setPen(c);
    p.drawText(r, align, s);
}

bool icon(QPainter& p, const QString& svgFile, const QRectF& r, const QColor& c, double strokeWidth)
{
    QFile f(svgFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray svg = f.readAll();
    // The colour is put into the SVG text before parsing. HexRgb carries no alpha, so transparency
    // is applied through the painter's opacity below.
    svg.replace("currentColor", c.name(QColor::HexRgb).toLatin1());
    // Only strokes written exactly as width 2 are changed; a strokeWidth of 0 leaves the file's
    // own widths.
    if (strokeWidth > 0)
        svg.replace("stroke-width=\"2\"", "stroke-width=\"" + QByteArray::number(strokeWidth) + "\"");
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    p.save();
    // Multiplies into the current opacity, so an icon drawn on an already faded painter fades
    // further instead of resetting it.
    p.setOpacity(p.opacity() * c.alphaF());
    renderer.render(&p, r);
    p.restore();
    return true;
}

} // namespace style
