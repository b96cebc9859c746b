#include "platform/display/text.h"

#include "platform/display/fonts.h"
#include "platform/display/render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

Text::Text(const QString& text, const QString& font, double size, double width, TextAlign align, Group* parent)
    : DisplayObject(parent)
    , m_text(text)
    , m_font(font)
    , m_size(size)
    , m_wrapWidth(width)
    , m_align(align)
{
    // Laying out and rasterising glyphs costs more than blitting them: drawn once, kept
    // (cacheWhileSmall, as it is laid out).
    relayout();
}

QFont Text::qfont() const
{
    QFont f(installedFamily(m_font));
    f.setPixelSize(std::max(1, int(std::lround(m_size))));
    // Unhinted outlines measure the same at every scale, so layouts match on all devices.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int Text::flags() const
{
    int f = m_align == TextAlign::Center ? Qt::AlignHCenter
        : m_align == TextAlign::Right    ? Qt::AlignRight
                                         : Qt::AlignLeft;
    f |= Qt::AlignTop;
    if (m_wrapWidth > 0)
        f |= Qt::TextWordWrap;
    return f;
}

void Text::setText(const QString& t)
{
    if (t == m_text)
        return;
    m_text = t;
    relayout();
}

void Text::relayout()
{
    prepareGeometryChange();
    const QFontMetricsF fm(qfont());
    if (m_wrapWidth > 0) {
        const QRectF r = fm.boundingRect(QRectF(0, 0, m_wrapWidth, 1e6), flags(), m_text);
        m_measured = QSizeF(m_wrapWidth, std::max(r.height(), fm.height()));
    } else {
        const QRectF r = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), flags() & ~Qt::TextWordWrap, m_text);
        m_measured = QSizeF(r.width(), std::max(r.height(), fm.height()));
    }
    cacheWhileSmall(*this);
    updateGeometry();
    update();
}

double Text::width() const
{
    return m_measured.width();
}
double Text::height() const
{
    return m_measured.height();
}
QRectF Text::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_measured);
}

QRectF Text::inkBounds() const
{
    if (m_text.isEmpty())
        return boundingRect();
    const QFontMetricsF fm(qfont());
    if (m_wrapWidth > 0) // the lines as wide as they are, not the whole wrapping width
        return fm.boundingRect(QRectF(0, 0, m_wrapWidth, 1e6), flags(), m_text) & boundingRect();
    return fm.tightBoundingRect(m_text).translated(0, fm.ascent()) & boundingRect();
}

void Text::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(p);
    p->setFont(qfont());
    p->setPen(m_fill);
    // A little room on the right keeps the measured width from clipping the last glyph.
    QRectF r = boundingRect();
    if (m_wrapWidth <= 0)
        r.setWidth(r.width() + 1);
    p->drawText(r, flags(), m_text);
}

} // namespace platform
