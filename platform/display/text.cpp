#include "platform/display/text.h"

#include "platform/display/fonts.h"
#include "platform/core/workers.h"
#include "platform/display/render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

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
    m_painted = false;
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

QRectF Text::paintedRect(const QSizeF& size, int flags)
{
    // A little room on the right keeps the measured width from clipping the last glyph.
    QRectF r(QPointF(0, 0), size);
    if (!(flags & Qt::TextWordWrap))
        r.setWidth(r.width() + 1);
    return r;
}

void Text::render(Rendered& made, const QFont& font, int flags)
{
    made.pixels.fill(Qt::transparent);
    QPainter p(&made.pixels);
    preparePainter(&p);
    p.setTransform(made.toDevice * QTransform::fromTranslate(-made.at.x(), -made.at.y()));
    p.setFont(font);
    p.setPen(made.colour);
    p.drawText(paintedRect(made.size, flags), flags, made.text);
}

void Text::renderAhead(const std::vector<std::pair<const Text*, QTransform>>& texts)
{
    constexpr double LargeGlyphPixels = 64;
    struct Job {
        Rendered made;
        QString family;
        int pixelSize;
        int flags;
        std::promise<Rendered> done;
    };
    std::vector<std::function<void()>> jobs;
    for (const auto& [text, toDevice] : texts) {
        if (text->m_painted || text->m_ahead.valid() || text->m_text.isEmpty()
            || text->cacheMode() != QGraphicsItem::DeviceCoordinateCache || toDevice.type() > QTransform::TxScale
            || toDevice.isIdentity())
            continue;
        // Qt fills glyphs of 64 device pixels and more as outlines at every draw; smaller ones
        // it copies from its cache of glyphs, which costs less here than a worker's picture.
        const QFont f = text->qfont();
        if (f.pixelSize() * toDevice.m22() < LargeGlyphPixels)
            continue;
        // The pixels are taken here: freed here too, they go back to the UI thread's heap,
        // which hands back what a left screen freed, not to a worker's, which keeps it.
        const QRect px
            = toDevice.mapRect(paintedRect(text->m_measured, text->flags())).toAlignedRect().adjusted(-1, -1, 1, 1);
        Rendered made{QImage(px.size(), QImage::Format_ARGB32_Premultiplied),
                      px.topLeft(),
                      toDevice,
                      text->m_text,
                      text->m_fill,
                      text->m_measured};
        auto job = std::make_shared<Job>(Job{std::move(made), f.family(), f.pixelSize(), text->flags(), {}});
        text->m_ahead = job->done.get_future();
        jobs.push_back([job] {
            // Made here: a font is not shared between threads.
            QFont font(job->family);
            font.setPixelSize(job->pixelSize);
            font.setHintingPreference(QFont::PreferNoHinting);
            render(job->made, font, job->flags);
            job->done.set_value(std::move(job->made));
        });
    }
    // A few workers: every thread that draws text keeps font engines of its own while it lives.
    startInShares(std::move(jobs), 4);
}

bool Text::fits(const Rendered& r, const QTransform& toDevice) const
{
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    return toDevice.type() <= QTransform::TxScale && same(toDevice.m11(), r.toDevice.m11())
        && same(toDevice.m22(), r.toDevice.m22()) && r.text == m_text && r.colour == m_fill && r.size == m_measured;
}

void Text::releasePixels()
{
    m_ahead = {};
    m_painted = false;
}

void Text::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    m_painted = true;
    // Drawn ahead and done, the text is copied; still being drawn, it is drawn here rather
    // than waited for (the worker may not have begun).
    if (m_ahead.valid() && m_ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const Rendered made = m_ahead.get();
        m_ahead = {};
        const QTransform toDevice = p->deviceTransform();
        const int device = p->device() ? p->device()->devType() : 0;
        if ((device == QInternal::Image || device == QInternal::Pixmap) && fits(made, toDevice)) {
            // Moved by a fraction of a pixel since, it lands on the nearest whole one, as Qt
            // places the picture it keeps of a moved item.
            const QPoint shift(int(std::lround(toDevice.dx() - made.toDevice.dx())),
                               int(std::lround(toDevice.dy() - made.toDevice.dy())));
            p->save();
            p->resetTransform();
            p->setRenderHint(QPainter::SmoothPixmapTransform, false); // copied 1:1
            p->drawImage(made.at + shift, made.pixels);
            p->restore();
            return;
        }
    }
    m_ahead = {};
    preparePainter(p);
    p->setFont(qfont());
    p->setPen(m_fill);
    p->drawText(paintedRect(m_measured, flags()), flags(), m_text);
}

} // namespace platform
