#include "platform/display/image.h"

#include "platform/display/mask.h"
#include "platform/display/occlusion.h"
#include "platform/display/pictures.h"
#include "platform/display/render.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/scene/stage.h"

#include <QFileInfo>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace platform {

namespace {

// Counts the images made (or let go of their pixels), so that a paint looks for pictures to
// read ahead only after new ones.
quint64 g_made = 0;
quint64 g_lookedAt = 0;

void findShown(const QGraphicsItem* item, const QTransform& toDevice, const QRect& area, bool scaled,
               std::vector<std::pair<const Text*, QTransform>>& texts)
{
    for (const QGraphicsItem* c : item->childItems()) {
        if (!c->isVisible() || c->opacity() <= 0)
            continue;
        const QTransform itemToDevice = c->sceneTransform() * toDevice;
        const QRect at = itemToDevice.mapRect(c->boundingRect()).toAlignedRect();
        if (auto* mask = dynamic_cast<MaskEffect*>(c->graphicsEffect()); mask && mask->isEnabled())
            mask->prepareAhead(itemToDevice);
        if (const auto* image = dynamic_cast<const Image*>(c); image && at.intersects(area))
            image->readAhead(itemToDevice, scaled);
        else if (const auto* sprite = dynamic_cast<const Sprite*>(c); sprite && at.intersects(area))
            sprite->readAhead(itemToDevice);
        else if (const auto* text = dynamic_cast<const Text*>(c); text && at.intersects(area))
            texts.emplace_back(text, itemToDevice);
        findShown(c, toDevice, (c->flags() & QGraphicsItem::ItemClipsChildrenToShape) ? area & at : area, scaled,
                  texts);
    }
}

double currentContentScale()
{
    Stage* s = Stage::current();
    return s ? s->contentScale() : 1.0;
}

QString withSuffix(const QString& path, const QString& suffix)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    if (dot <= slash)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

QString absolute(const QString& path)
{
    if (QFileInfo(path).isAbsolute())
        return path;
    return Stage::dataRoot() + QLatin1Char('/') + path;
}

// White (the default fill) leaves a picture as it is.
bool isTint(const QColor& fill)
{
    return fill != QColor(255, 255, 255);
}

// Multiplies the picture by the tint, keeping its alpha.
QPixmap tinted(const QPixmap& src, const QColor& tint)
{
    if (src.isNull() || !isTint(tint))
        return QPixmap();
    QImage img = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(img.rect(), QColor(tint.red(), tint.green(), tint.blue()));
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawPixmap(0, 0, src);
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

QString Image::resolve(const QString& path, double contentScale)
{
    const QString base = absolute(path);
    if (contentScale >= 1.5) {
        const QString hd = withSuffix(base, QStringLiteral("_hd"));
        if (pictureExists(hd))
            return hd;
    } else if (contentScale >= 0.1) {
        const QString sd = withSuffix(base, QStringLiteral("_sd"));
        if (pictureExists(sd))
            return sd;
    }
    return pictureExists(base) ? base : QString();
}

Image::Image(const QString& path, double w, double h, Group* parent)
    : DisplayObject(parent)
    , m_path(path)
{
    ++g_made;
    m_file = resolve(path, currentContentScale());
    // Only the size is read now: the pixels are decoded when first drawn, so pictures of
    // hidden layers (the header on home, the country grid, later carousel pages) cost
    // nothing at start.
    const QSize size = pictureSize(m_file);
    if (!size.isValid())
        m_file.clear();
    // A picture with its own "_hd" name holds two pixels per point.
    const bool hdFile = !m_file.isEmpty() && QFileInfo(m_file).completeBaseName().endsWith(QLatin1String("_hd"));
    m_pixelsPerPoint = hdFile ? 2.0 : 1.0;
    const QSizeF natural = m_file.isEmpty() ? QSizeF(0, 0) : QSizeF(size) / m_pixelsPerPoint;
    m_w = w > 0 ? w : natural.width();
    m_h = h > 0 ? h : natural.height();
    updateGeometry();
}

Image::~Image()
{
    releasePicture(m_pictureKey);
    letGoScaled();
}

void Image::letGoScaled()
{
    m_scaled = QPixmap();
    dropUnusedScaled(std::exchange(m_scaledKey, QString()));
}

const QPixmap& Image::picture() const
{
    if (!m_read && !m_file.isEmpty()) {
        m_read = true;
        m_pixmap = acquirePicture(m_file, m_pictureKey);
        if (m_fill.isValid())
            m_tinted = tinted(m_pixmap, m_fill);
        m_sourceAlpha = (m_tinted.isNull() ? m_pixmap : m_tinted).hasAlphaChannel() ? 1 : 0;
    }
    return m_pixmap;
}

void Image::dropSource()
{
    // A picture drawn from its scaled copy alone need not keep its own pixels too (the
    // simulator's window and a 3x screen scale every one); they are read again should it be
    // drawn at another size.
    if (m_keepsSource || m_pixmap.isNull() || m_scaled.isNull() || m_scaled.cacheKey() == m_pixmap.cacheKey())
        return;
    releasePicture(m_pictureKey);
    m_pictureKey.clear();
    m_pixmap = m_tinted = QPixmap();
    m_read = false;
}

void Image::readAhead() const
{
    readAhead(Stage::shownToDevice(*this));
}

void Image::readAhead(const QTransform& toDevice, bool scaled) const
{
    if (m_read)
        return;
    // A picture that let go of its own pixels (the background) is drawn from its scaled copy
    // while that is of the size it is shown at: reading it again would only hold its pixels,
    // and a worker's copy of them scaled anew, beside that copy until the next look drops them.
    const QSize at = devicePixels(toDevice).size();
    if (!m_scaled.isNull() && m_scaledSize == at)
        return;
    // Drawn upright and untinted, the picture is scaled to its device pixels on the worker too;
    // unless another image draws it so already, whose copy the first paint takes.
    const bool scale = scaled && !isTint(m_fill) && !toDevice.isIdentity();
    if (scale && !sharedScaledPicture(m_file, at).isNull())
        return;
    readPictureAhead(m_file, scale ? at : QSize());
}

void Image::readShownAhead(const QGraphicsItem* root, const QTransform& toDevice, const QRect& area, bool scaled)
{
    if (!root || g_lookedAt == g_made)
        return;
    g_lookedAt = g_made;
    queuePictureReadings();
    std::vector<std::pair<const Text*, QTransform>> texts;
    findShown(root, toDevice, area, scaled, texts);
    startQueuedReadings();
    Text::renderAhead(texts);
    dropUntakenReadings();
}

void Image::releasePixels()
{
    // Drawn from its scaled copy alone, it holds that copy still.
    if (!m_read && m_scaled.isNull())
        return;
    releasePicture(m_pictureKey);
    m_pictureKey.clear();
    m_pixmap = m_tinted = QPixmap();
    letGoScaled();
    m_scaledSize = QSize();
    m_scaledFrom = 0;
    m_read = false;
    m_sourceAlpha = -1;
    ++g_made; // to be read again: the next paint looks for it
}

void Image::setSize(double w, double h)
{
    // Stretched to another shape than its own, the picture is scaled once, not every frame.
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    cacheWhileSmall(*this);
    updateGeometry();
}

QRectF Image::boundingRect() const
{
    return QRectF(0, 0, m_w, m_h);
}

QRect Image::devicePixels(const QTransform& toDevice) const
{
    return devicePixelsOf(boundingRect(), toDevice);
}

QRect Image::opaqueDevicePixels(const QTransform& toDevice) const
{
    if (!isVisible() || effectiveOpacity() < 1.0 || graphicsEffect() || m_file.isEmpty())
        return QRect();
    if (m_sourceAlpha < 0 && picture().isNull())
        return QRect();
    if (m_sourceAlpha != 0)
        return QRect();
    return devicePixels(toDevice);
}

QImage Image::printPixels() const
{
    picture();
    return (m_tinted.isNull() ? m_pixmap : m_tinted).toImage();
}

void Image::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (hiddenInPaintPass(this) || m_file.isEmpty())
        return;
    preparePainter(p);
    // Upright, the picture is scaled once to the device pixels it covers and then copied
    // 1:1 on whole pixels; resampling the art on every frame costs most of a 3x frame.
    const QTransform& t = p->worldTransform();
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        const QRect px = devicePixels(t);
        if (px.isEmpty())
            return;
        // A picture over more than the whole screen (the background) keeps only the part the
        // screen shows: at 3x the rest of it would hold half a screen's worth more.
        const QRect screen(0, 0, p->device()->width(), p->device()->height());
        const QRect shown = px.contains(screen) ? screen : px;
        const QRect part = shown.translated(-px.topLeft());
        // The scaled copy stands while the source it was made from does, or has been let go.
        const bool current = m_scaledSize == px.size() && m_scaledPart == part && !m_scaled.isNull()
            && (m_pixmap.isNull() || m_scaledFrom == (m_tinted.isNull() ? m_pixmap : m_tinted).cacheKey());
        // Another image drawing the picture at this size lends its copy: nothing is read.
        QString sharedKey;
        const QPixmap shared = current || !m_pixmap.isNull() || isTint(m_fill) || part.size() != px.size()
            ? QPixmap()
            : sharedScaledPicture(m_file, px.size(), &sharedKey);
        if (!shared.isNull()) {
            const QString oldKey = std::exchange(m_scaledKey, sharedKey);
            m_scaled = shared;
            dropUnusedScaled(oldKey);
            m_scaledSize = px.size();
            m_scaledPart = part;
            m_scaledFrom = 0;
            m_sourceAlpha = shared.hasAlphaChannel() ? 1 : 0;
        } else if (!current && !m_read && Stage::current() && Stage::current()->scenesMoving()
                   && pictureBeingRead(m_file)) {
            // Arriving with a scene that moves in, at the screen's edge: drawn once read, in a
            // later frame, rather than holding this one up. A window paints again only what
            // changed, and this image may stand still: it asks for the next frame itself.
            Stage::current()->clock().timer(Clock::FrameMs, [self = QPointer<Image>(this)] {
                if (self)
                    self->update();
            });
            return;
        } else if (!current) {
            // Its own pixels let go and needed again: drawn at changing sizes (a tween), it
            // keeps them from now on rather than reading them on every frame.
            if (m_pixmap.isNull() && m_scaledSize.isValid())
                m_keepsSource = true;
            if (picture().isNull())
                return;
            m_scaled = QPixmap(); // the copy it replaces, let go before the list looks at it
            const QString oldKey = std::exchange(m_scaledKey, QString());
            const QPixmap& src = m_tinted.isNull() ? m_pixmap : m_tinted;
            if (part.size() != px.size()) {
                // Cut from the worker's scaling where it made one (the first frame's background).
                const QPixmap ahead = m_tinted.isNull() ? takeScaledAhead(m_pictureKey, px.size()) : QPixmap();
                if (!ahead.isNull()) {
                    m_scaled = ahead.copy(part);
                } else {
                    m_scaled = QPixmap(part.size());
                    m_scaled.fill(Qt::transparent);
                    QPainter scaler(&m_scaled);
                    scaler.setRenderHint(QPainter::SmoothPixmapTransform);
                    scaler.drawPixmap(QRectF(QPointF(-part.x(), -part.y()), QSizeF(px.size())), src,
                                      QRectF(src.rect()));
                }
            } else {
                // Untinted, the scaled picture is shared with the other images drawing it so.
                const bool shares = m_tinted.isNull() && px.size() != src.size();
                m_scaled
                    = px.size() == src.size() ? src : scaledPicture(shares ? m_pictureKey : QString(), src, px.size());
                if (shares)
                    m_scaledKey = m_pictureKey;
            }
            m_scaledSize = px.size();
            m_scaledPart = part;
            m_scaledFrom = src.cacheKey();
            dropUnusedScaled(oldKey);
            dropSource();
        }
        p->save();
        p->setWorldTransform(QTransform());
        p->setRenderHint(QPainter::SmoothPixmapTransform, false); // a copy: Qt's fast blend
        p->drawPixmap(shown.topLeft(), m_scaled);
        p->restore();
        return;
    }
    if (picture().isNull())
        return;
    const QPixmap& src = m_tinted.isNull() ? m_pixmap : m_tinted;
    p->drawPixmap(boundingRect(), src, QRectF(src.rect()));
}

void Image::setFillColor(const QColor& c)
{
    m_fill = c;
    m_tinted = tinted(m_pixmap, c); // none yet when the picture is still to be read
    if (!m_pixmap.isNull())
        m_sourceAlpha = (m_tinted.isNull() ? m_pixmap : m_tinted).hasAlphaChannel() ? 1 : 0;
    else if (m_scaledSize.isValid()) {
        m_scaledSize = QSize(); // its source was let go: read again, tinted anew
        m_sourceAlpha = -1;
    }
    update();
}

} // namespace platform
