#pragma once
// The effect behind DisplayObject::setMask; internal to the display list.
#include <QGraphicsEffect>
#include <QImage>
#include <QTransform>
#include <future>
#include <memory>

namespace platform {

class DisplayObject;

// Keeps of img what the alpha of mask covers, as Qt's destination-in composition does; for
// two premultiplied pictures of one size (the masks' case) without a painter, by the same
// rounding.
void cutByAlpha(QImage& img, const QImage& mask);
// The same with a mask (premultiplied, or of alpha alone) that covers only part of img, its
// top left at the pixel at: what it does not cover is cut away.
void cutByAlpha(QImage& img, const QImage& mask, QPoint at);

// A mask drawn at the device pixels it covers: the patch of alpha (a byte a pixel), and where
// its top left lies in device pixels.
struct DevicePatch {
    QImage alpha;
    QPoint at;
};
// The alpha picture drawn over rect (in item coordinates) under an item-to-device transform,
// in the smallest patch of whole device pixels that holds it.
DevicePatch devicePatch(const QImage& alpha, const QRectF& rect, const QTransform& toDevice);

class MaskEffect : public QGraphicsEffect {
public:
    // The mask is the grey picture in file, of the given pixel size; it is read on a worker
    // thread, so the screen that sets it goes on being built meanwhile.
    MaskEffect(DisplayObject& owner, const QString& file, QSize pixels, double pixelsPerPoint);
    ~MaskEffect() override;
    QRectF maskRect() const; // in the owner's coordinates
    double x = 0, y = 0, xScale = 1, yScale = 1;
    // The mask moved or was scaled: what it shows is elsewhere now.
    void placeChanged();
    // What the masked object can show: its own bounds and the mask's. A group has no bounds
    // of its own, and Qt paints the whole of these again whenever anything under the mask
    // changes; were they the group's empty ones, only the changed child would be, and the
    // picture Qt keeps of the subtree (drawn for that part of the screen alone) would later
    // stand for all of it, its other children left out (a carousel's dots under its pages).
    QRectF boundingRectFor(const QRectF& sourceRect) const override;

    // Keeps only what lies under the mask of img, whose pixels the owner's coordinates map
    // to by toImage.
    void apply(QImage& img, const QTransform& toImage) const;
    // Starts drawing the mask on a worker thread at the device pixels the owner's transform
    // to the device gives, for its first draw still to come there.
    void prepareAhead(const QTransform& toDevice);

protected:
    void draw(QPainter* painter) override;
    // Qt repaints only the child that changed, yet what the mask shows is drawn from one
    // picture of the whole subtree, made for the part of the screen each paint exposes and
    // kept for later paints: the whole of what the mask shows is painted again with it.
    void sourceChanged(ChangeFlags flags) override;

private:
    const QImage& alpha() const;
    // Whether the mask being drawn ahead is the one for this transform and place.
    bool aheadFor(const QTransform& toDevice, const QRectF& rect) const;
    DisplayObject& m_owner;
    // The reading of the mask's file, shared by every object masked by that file while one
    // of them holds it.
    std::shared_ptr<const std::shared_future<QImage>> m_shared;
    std::shared_future<QImage> m_reading;
    mutable QImage m_alpha; // the mask's luminance as alpha, a byte a pixel
    QSizeF m_points;
    // The last masked picture and what it was made from: an unchanged subtree under an
    // unchanged mask is not cut again on every frame.
    QImage m_masked;
    qint64 m_maskedFrom = 0;
    QTransform m_maskedTransform;
    QRectF m_maskedRect;
    // The last device mask, and what it was drawn for (the owner's transform to the device
    // and the mask's place): a carousel's pages slide under a mask that stands still, so only
    // the pages are drawn anew on each frame of the slide.
    DevicePatch m_mask;
    QTransform m_maskTransform;
    QRectF m_maskFor;
    // The one being drawn ahead, and what for.
    std::future<DevicePatch> m_ahead;
    QTransform m_aheadTransform;
    QRectF m_aheadFor;
};

} // namespace platform
