#include "platform/display/mask.h"

#include "platform/display/group.h"
#include "platform/display/pictures.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <algorithm>
#include <map>
#include <memory>

namespace platform {

namespace {
// Masks are grey pictures; their brightness becomes the alpha that shows the object. One
// pass from the picture's pixels to a byte of alpha each: a quarter of the bytes of a colour
// picture, for the mask file and for every patch drawn from it.
QImage luminanceAlpha(const QImage& src)
{
    const QImage in = src.format() == QImage::Format_ARGB32 ? src : src.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_Alpha8);
    if (out.isNull())
        return out;
    const int w = in.width();
    for (int y = 0; y < in.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            to[x] = uchar(qGray(from[x]) * qAlpha(from[x]) / 255);
    }
    return out;
}

// The alpha of a mask's pixel x on a line, for masks of a byte of alpha or of premultiplied
// colour.
template <bool Bytes> uint alphaAt(const uchar* line, int x)
{
    if constexpr (Bytes)
        return line[x];
    else
        return qAlpha(reinterpret_cast<const QRgb*>(line)[x]);
}

template <bool Bytes> void cutLines(QImage& img, const QImage& mask, QPoint at)
{
    // The image's size and lines are asked for once: QImage's calls are out of line.
    const int w = img.width(), h = img.height();
    const QRect covered = QRect(at, mask.size()) & img.rect();
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        if (y < covered.top() || y > covered.bottom()) {
            std::fill(line, line + w, 0u);
            continue;
        }
        std::fill(line, line + covered.left(), 0u);
        std::fill(line + covered.right() + 1, line + w, 0u);
        const uchar* alpha = mask.constScanLine(y - at.y());
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const uint a = alphaAt<Bytes>(alpha, x - at.x());
            if (a == 255)
                continue;
            const uint c = line[x];
            uint t = (c & 0xff00ff) * a;
            t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
            uint u = ((c >> 8) & 0xff00ff) * a;
            u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
            line[x] = t | u;
        }
    }
}

// The alpha of a mask file, read once for all the objects masked by it (the rank bars of a
// page share two) while any of them still holds it.
std::shared_ptr<const std::shared_future<QImage>> readAlpha(const QString& file)
{
    static std::map<QString, std::weak_ptr<const std::shared_future<QImage>>> byFile;
    std::erase_if(byFile, [](const auto& entry) { return entry.second.expired(); });
    if (const auto it = byFile.find(file); it != byFile.end())
        return it->second.lock();
    auto reading = std::make_shared<const std::shared_future<QImage>>(
        onWorker([file] { return luminanceAlpha(readPicture(file)); }).share());
    byFile[file] = reading;
    return reading;
}
} // namespace

MaskEffect::MaskEffect(DisplayObject& owner, const QString& file, QSize pixels, double pixelsPerPoint)
    : m_owner(owner)
    , m_shared(readAlpha(file))
    , m_reading(*m_shared)
    , m_points(QSizeF(pixels) / pixelsPerPoint)
{
}

MaskEffect::~MaskEffect()
{
    // No worker outlives what it reads for.
    if (m_reading.valid())
        m_reading.wait();
    if (m_ahead.valid())
        m_ahead.wait();
}

const QImage& MaskEffect::alpha() const
{
    if (m_alpha.isNull() && m_reading.valid())
        m_alpha = m_reading.get();
    return m_alpha;
}

QRectF MaskEffect::maskRect() const
{
    QPointF centre(0, 0);
    if (!dynamic_cast<const Group*>(&m_owner))
        centre = QPointF(m_owner.width() / 2, m_owner.height() / 2);
    const QSizeF size(m_points.width() * xScale, m_points.height() * yScale);
    return QRectF(centre + QPointF(x, y) - QPointF(size.width() / 2, size.height() / 2), size);
}

void MaskEffect::placeChanged()
{
    updateBoundingRect();
    update();
}

void MaskEffect::sourceChanged(ChangeFlags flags)
{
    if ((flags & SourceInvalidated) && m_owner.scene())
        m_owner.scene()->update(m_owner.sceneTransform().mapRect(maskRect()));
}

QRectF MaskEffect::boundingRectFor(const QRectF& sourceRect) const
{
    // Qt hands the bounds in a view's pixels where the scene has a view (the stage's one),
    // in the owner's coordinates where it has none.
    const QGraphicsScene* scene = m_owner.scene();
    const QList<QGraphicsView*> views = scene ? scene->views() : QList<QGraphicsView*>();
    const QTransform toBounds
        = views.isEmpty() ? QTransform() : m_owner.sceneTransform() * views.first()->viewportTransform();
    const QRectF mask = toBounds.mapRect(maskRect());
    return sourceRect.isEmpty() ? mask : sourceRect | mask;
}

DevicePatch devicePatch(const QImage& alpha, const QRectF& rect, const QTransform& toDevice)
{
    // A patch one pixel wider on each side holds the antialiased edges.
    const QRect px = toDevice.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
    DevicePatch patch{QImage(px.size(), QImage::Format_Alpha8), px.topLeft()};
    patch.alpha.fill(Qt::transparent);
    QPainter p(&patch.alpha);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toDevice * QTransform::fromTranslate(-px.x(), -px.y()));
    p.drawImage(rect, alpha);
    return patch;
}

void cutByAlpha(QImage& img, const QImage& mask, QPoint at)
{
    const bool bytes = mask.format() == QImage::Format_Alpha8;
    if (img.format() != QImage::Format_ARGB32_Premultiplied
        || (!bytes && mask.format() != QImage::Format_ARGB32_Premultiplied)) {
        QImage whole(img.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter(&whole).drawImage(at, mask);
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, whole);
        return;
    }
    if (bytes)
        cutLines<true>(img, mask, at);
    else
        cutLines<false>(img, mask, at);
}

void cutByAlpha(QImage& img, const QImage& mask)
{
    if (img.size() == mask.size()) {
        cutByAlpha(img, mask, QPoint(0, 0));
        return;
    }
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
}

void MaskEffect::apply(QImage& img, const QTransform& toImage) const
{
    const DevicePatch patch = devicePatch(alpha(), maskRect(), toImage);
    cutByAlpha(img, patch.alpha, patch.at);
}

bool MaskEffect::aheadFor(const QTransform& toDevice, const QRectF& rect) const
{
    return m_ahead.valid() && m_aheadTransform == toDevice && m_aheadFor == rect;
}

void MaskEffect::prepareAhead(const QTransform& toDevice)
{
    // Only a first draw: a mask drawn once is drawn again as it moves, like any frame's.
    const QRectF rect = maskRect();
    if (!m_mask.alpha.isNull() || aheadFor(toDevice, rect))
        return;
    if (m_ahead.valid())
        m_ahead.wait();
    m_aheadTransform = toDevice;
    m_aheadFor = rect;
    m_ahead = onWorker<DevicePatch>([reading = m_reading, alpha = m_alpha, rect, toDevice] {
        return devicePatch(alpha.isNull() && reading.valid() ? reading.get() : alpha, rect, toDevice);
    });
}

void MaskEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap src = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (src.isNull())
        return;
    const QTransform toDevice = painter->worldTransform();
    const QTransform toImage = toDevice * QTransform::fromTranslate(-offset.x(), -offset.y());
    if (m_masked.isNull() || m_maskedFrom != src.cacheKey() || m_maskedTransform != toImage
        || m_maskedRect != maskRect()) {
        m_masked = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (m_mask.alpha.isNull() || m_maskTransform != toDevice || m_maskFor != maskRect()) {
            const bool ahead = aheadFor(toDevice, maskRect());
            if (m_ahead.valid())
                m_ahead.wait();
            m_mask = ahead ? m_ahead.get() : devicePatch(alpha(), maskRect(), toDevice);
            m_ahead = {};
            m_maskTransform = toDevice;
            m_maskFor = maskRect();
        }
        cutByAlpha(m_masked, m_mask.alpha, m_mask.at - offset);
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
