/*
 * Cuts an object's picture by the brightness of a grey mask picture. A worker reads the mask from
 * construction on, and the first alpha() takes the result over. When drawn, the effect gets the
 * owner's pixels in device coordinates, draws the mask at the same place and multiplies the two.
 * The last mask and the last cut picture are kept with what they were made from, so an unchanged
 * object costs one image draw.
 */
#include "display_mask.h"

#include "group.h"
#include "pictures.h"

#include <QPainter>

namespace platform {

namespace {
// Masks are grey pictures; their brightness becomes the alpha that shows the object.
QImage luminanceAlpha(const QImage& src)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // The pixels are not premultiplied here, so the grey is the true one, and the
            // picture's own transparency counts too: grey 128 at alpha 128 gives 128 * 128 / 255 =
            // 64.
            const int a = qGray(c) * qAlpha(c) / 255;
            line[x] = qRgba(255, 255, 255, a);
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

MaskEffect::MaskEffect(DisplayObject& owner, const QString& file, QSize pixels, double pixelsPerPoint)
    : m_owner(owner), m_reading(onWorker([file] { return luminanceAlpha(readPicture(file)); })),
      m_points(QSizeF(pixels) / pixelsPerPoint)
{
}

MaskEffect::~MaskEffect()
{
    if (m_reading.valid())
        m_reading.wait(); // no worker outlives what it reads for
}

const QImage& MaskEffect::alpha() const
{
    // get() blocks until the worker is done and leaves the future invalid, so later calls go
    // straight to the kept image.
    if (m_reading.valid())
        m_alpha = m_reading.get();
    return m_alpha;
}

QRectF MaskEffect::maskRect() const
{
    QPointF centre(0, 0);
    // A group's mask is centred on its origin, another object's on the middle of its box: (50, 20)
    // for 100 by 40 points.
    if (!dynamic_cast<const Group*>(&m_owner))
        centre = QPointF(m_owner.width() / 2, m_owner.height() / 2);
    const QSizeF size(m_points.width() * xScale, m_points.height() * yScale);
    return QRectF(centre + QPointF(x, y) - QPointF(size.width() / 2, size.height() / 2), size);
}

QImage MaskEffect::deviceMask(const QSize& size, const QTransform& toImage) const
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    // What the mask rectangle does not cover stays at alpha 0, so the object vanishes there.
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toImage);
    p.drawImage(maskRect(), alpha());
    return mask;
}

void cutByAlpha(QImage& img, const QImage& mask)
{
    if (img.format() != QImage::Format_ARGB32_Premultiplied || mask.format() != QImage::Format_ARGB32_Premultiplied
        || img.size() != mask.size()) {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
        return;
    }
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* alpha = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const uint a = qAlpha(alpha[x]);
            if (a == 255)
                continue;
            const uint c = line[x];
            // Two channels are scaled at once, with a rounded division by 255: 200 at alpha 128
            // gives (25600 + 100 + 128) >> 8 = 100. Alpha is scaled like the colours, which keeps
            // the pixel premultiplied.
            uint t = (c & 0xff00ff) * a;
            t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
            uint u = ((c >> 8) & 0xff00ff) * a;
            u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
            line[x] = t | u;
        }
    }
}

void MaskEffect::apply(QImage& img, const QTransform& toImage) const
{
    cutByAlpha(img, deviceMask(img.size(), toImage));
}

void MaskEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap src = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (src.isNull())
        return;
    // The source's top left lies at offset on the device: with offset (30, 10), device point (50,
    // 40) is image point (20, 30).
    const QTransform toImage = painter->worldTransform() * QTransform::fromTranslate(-offset.x(), -offset.y());
    if (m_masked.isNull() || m_maskedFrom != src.cacheKey() || m_maskedTransform != toImage ||
        m_maskedRect != maskRect()) {
        m_masked = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // New content under the same transform and rectangle needs only a new cut, not a new mask.
        if (m_mask.size() != m_masked.size() || m_maskTransform != toImage || m_maskFor != maskRect()) {
            m_mask = deviceMask(m_masked.size(), toImage);
            m_maskTransform = toImage;
            m_maskFor = maskRect();
        }
        cutByAlpha(m_masked, m_mask);
        m_maskedFrom = src.cacheKey();
        m_maskedTransform = toImage;
        m_maskedRect = maskRect();
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    // The source is drawn at the object's opacity already; the painter carries it too.
    painter->setOpacity(1);
    painter->drawImage(offset, m_masked);
    painter->restore();
}

} // namespace platform
