#include "platform/display/pdf.h"

#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/mask.h"
#include "platform/display/render.h"
#include "platform/display/sprite.h"
#include "platform/input/scrollview.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// Masked subtrees are cut as pictures, at this many pixels per point: sharp on paper.
constexpr double MaskPixelsPerPoint = 4;
// An object taller than this is a background: pages may end across it.
constexpr double TallestUnbreakable = 120;
// The content scale whose pictures a document takes: the "_hd" ones where there are.
constexpr double SharpScale = 2;
// Room kept under a band's last object.
constexpr double TrailingRoom = 8;

// Shown within its parent: the recorded subtree may itself be hidden (a page made ahead).
bool shown(const QGraphicsItem* item)
{
    return (!item->parentItem() || item->isVisibleTo(item->parentItem())) && item->opacity() > 0;
}

// The scroll view's content moved back to its top: the print shows the list from its start.
QTransform unscrolled(const QGraphicsItem* item)
{
    auto* view = dynamic_cast<const ScrollView*>(item->parentItem());
    if (!view || item != view->content())
        return item->transform();
    return item->transform() * QTransform::fromTranslate(0, -view->scrollY());
}

// What an item covers in its own coordinates, with scroll views whole.
QRectF covered(const QGraphicsItem* item)
{
    QRectF r;
    if (!(item->flags() & QGraphicsItem::ItemHasNoContents) && !dynamic_cast<const Sprite*>(item))
        r = item->boundingRect();
    const bool whole = dynamic_cast<const ScrollView*>(item) != nullptr;
    QRectF children;
    for (const QGraphicsItem* c : item->childItems())
        if (shown(c))
            children |= unscrolled(c).mapRect(covered(c));
    if (!whole && (item->flags() & QGraphicsItem::ItemClipsChildrenToShape))
        children &= item->boundingRect();
    return r | children;
}

// Draws a subtree in the screen's order, either into a band's pieces (vector drawing with
// pictures between) or onto a raster painter (a masked subtree's layer).
class Recorder {
public:
    // Into a band: drawing pieces that a clip of the page's may bound when they are played.
    explicit Recorder(PrintBand& band)
        : m_band(&band)
    {
        startDrawing();
    }
    // Onto a raster painter, pictures read here.
    explicit Recorder(QPainter& raster)
        : m_p(&raster)
    {
    }

    void paintTree(QGraphicsItem* item, const QTransform& toSink, bool isRoot)
    {
        if (!isRoot && !shown(item))
            return;
        if (dynamic_cast<Sprite*>(item))
            return;
        const QTransform t = isRoot ? toSink : unscrolled(item) * toSink;
        const double opacity = m_opacity;
        m_opacity *= isRoot ? 1.0 : item->opacity();
        if (auto* mask = dynamic_cast<MaskEffect*>(item->graphicsEffect()))
            paintMasked(item, *mask, t);
        else
            paintContent(item, t);
        m_opacity = opacity;
    }

    // Ends the band's last piece.
    void finish()
    {
        if (m_band)
            endDrawing();
    }

    std::vector<std::pair<double, double>> spans; // what each object covers, in band points

private:
    void startDrawing()
    {
        m_drawing = QPicture();
        m_own = std::make_unique<QPainter>(&m_drawing);
        m_p = m_own.get();
        preparePainter(m_p);
        // Recorded as a narrowing: played, it keeps within the page's own clip.
        if (!m_clips.empty())
            m_p->setClipPath(m_clips.back(), Qt::IntersectClip);
    }
    void endDrawing()
    {
        m_own->end();
        m_own.reset();
        m_band->pieces.push_back({m_drawing, std::nullopt});
    }
    void clipChanged()
    {
        if (m_band) {
            endDrawing();
            startDrawing();
            return;
        }
        m_p->setTransform(QTransform());
        if (m_clips.empty())
            m_p->setClipping(false);
        else
            m_p->setClipPath(m_clips.back());
    }

    void paintContent(QGraphicsItem* item, const QTransform& t)
    {
        const bool scroller = dynamic_cast<ScrollView*>(item) != nullptr;
        const bool clips = !scroller && (item->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        if (clips) {
            QPainterPath path = t.map(item->shape());
            m_clips.push_back(m_clips.empty() ? path : m_clips.back().intersected(path));
            clipChanged();
        }
        if (!(item->flags() & QGraphicsItem::ItemHasNoContents)) {
            note(t.mapRect(item->boundingRect()));
            if (auto* image = dynamic_cast<Image*>(item))
                paintImage(*image, t);
            else {
                m_p->setTransform(t);
                m_p->setOpacity(m_opacity);
                QStyleOptionGraphicsItem option;
                option.exposedRect = item->boundingRect();
                item->paint(m_p, &option, nullptr);
            }
        }
        for (QGraphicsItem* c : item->childItems())
            if (!scroller || c == static_cast<ScrollView*>(item)->content())
                paintTree(c, t, false);
        if (clips) {
            m_clips.pop_back();
            clipChanged();
        }
    }

    // The picture at its own pixels, so that the document keeps it sharp at any zoom; in a band
    // it is read from its file on the writer's thread.
    void paintImage(const Image& image, const QTransform& t)
    {
        if (!m_band) {
            const QImage pixels = image.printPixels();
            m_p->setTransform(t);
            m_p->setOpacity(m_opacity);
            if (!pixels.isNull())
                m_p->drawImage(image.boundingRect(), pixels);
            return;
        }
        // The sharpest variant of the picture, whatever the screen's scale chose.
        const QString file = image.resolvedFile().isEmpty() ? QString() : Image::resolve(image.path(), SharpScale);
        if (file.isEmpty())
            return;
        PrintImage placed{file,
                          QImage(),
                          image.fillColor(),
                          image.boundingRect(),
                          t,
                          m_opacity,
                          m_clips.empty() ? QPainterPath() : m_clips.back()};
        placeImage(std::move(placed));
    }
    void placeImage(PrintImage placed)
    {
        endDrawing();
        m_band->pieces.push_back({QPicture(), std::move(placed)});
        startDrawing();
    }

    // A masked subtree is drawn as a picture and cut by its mask like on the screen.
    void paintMasked(QGraphicsItem* item, MaskEffect& mask, const QTransform& t)
    {
        const QRectF area = covered(item);
        if (area.isEmpty())
            return;
        const double s = MaskPixelsPerPoint;
        QImage layer(QSize(int(std::ceil(area.width() * s)), int(std::ceil(area.height() * s))),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        const QTransform toLayer = QTransform::fromTranslate(-area.left(), -area.top()) * QTransform::fromScale(s, s);
        {
            QPainter lp(&layer);
            preparePainter(&lp);
            Recorder inner(lp);
            inner.paintContent(item, toLayer);
        }
        mask.apply(layer, toLayer);
        note(t.mapRect(area));
        if (!m_band) {
            m_p->setTransform(t);
            m_p->setOpacity(m_opacity);
            m_p->drawImage(area, layer);
            return;
        }
        placeImage({QString(), layer, QColor(255, 255, 255), area, t, m_opacity,
                    m_clips.empty() ? QPainterPath() : m_clips.back()});
    }

    void note(const QRectF& r)
    {
        if (r.height() > 0 && r.height() <= TallestUnbreakable)
            spans.emplace_back(r.top(), r.bottom());
    }

    PrintBand* m_band = nullptr;
    QPicture m_drawing;
    std::unique_ptr<QPainter> m_own;
    QPainter* m_p = nullptr;
    double m_opacity = 1;
    std::vector<QPainterPath> m_clips; // in the sink's coordinates
};

// A picture multiplied by its tint, keeping its alpha, as the screen shows it.
QImage tinted(QImage img, const QColor& tint)
{
    if (img.isNull() || tint == QColor(255, 255, 255))
        return img;
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage alpha = img;
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(img.rect(), QColor(tint.red(), tint.green(), tint.blue()));
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, alpha);
    return img;
}

std::vector<double> breaksOf(std::vector<std::pair<double, double>> spans, double height)
{
    std::sort(spans.begin(), spans.end());
    std::vector<double> out;
    // Below every object that began so far: the first free height after each run of overlaps.
    double reach = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        reach = std::max(reach, spans[i].second);
        const bool last = i + 1 == spans.size();
        if ((last || spans[i + 1].first >= reach) && reach > 0 && reach < height)
            out.push_back(last ? reach : (reach + spans[i + 1].first) / 2);
    }
    return out;
}

constexpr double Margin = 28;     // points of the A4 page
constexpr double MaxShrink = 0.7; // the least a section is made smaller to keep it on one page

} // namespace

PrintBand recordBand(DisplayObject* obj, double width, double fromY)
{
    PrintBand band;
    if (!obj)
        return band;
    const QRectF area = covered(obj);
    const double top = fromY >= 0 ? fromY : std::max(0.0, area.top());
    band.width = width;
    band.height = std::max(0.0, area.bottom() - top);
    Recorder recorder(band);
    recorder.paintTree(obj, QTransform::fromTranslate(0, -top), true);
    recorder.finish();
    // What lies below the last object is background only: no page is spent on it.
    double bottom = 0;
    for (const auto& span : recorder.spans)
        bottom = std::max(bottom, span.second);
    if (bottom > 0)
        band.height = std::min(band.height, bottom + TrailingRoom);
    band.breaks = breaksOf(std::move(recorder.spans), band.height);
    return band;
}

namespace {

// Pictures read once per document and per tint: the writer stores a picture it meets again
// only once.
using PictureCache = std::map<std::pair<QString, QRgb>, QImage>;

void play(QPainter& p, const PrintBand::Piece& piece, int writerDpi, PictureCache& cache)
{
    p.save();
    if (!piece.image) {
        // A drawing plays at its own resolution, scaled to the writer's: undone, so that a
        // point of the band is a point of the layout.
        const double k = double(piece.drawing.logicalDpiX()) / writerDpi;
        p.scale(k, k);
        p.drawPicture(0, 0, piece.drawing);
        p.restore();
        return;
    }
    const PrintImage& image = *piece.image;
    QImage pixels = image.pixels;
    if (pixels.isNull()) {
        QImage& cached = cache[{image.file, image.tint.rgba()}];
        if (cached.isNull())
            cached = tinted(QImage(image.file), image.tint);
        pixels = cached;
    }
    if (!image.clip.isEmpty())
        p.setClipPath(image.clip, Qt::IntersectClip);
    p.setTransform(image.transform, true);
    p.setOpacity(image.opacity);
    if (!pixels.isNull())
        p.drawImage(image.rect, pixels);
    p.restore();
}

} // namespace

bool writePdf(const QString& path, const PrintDocument& doc)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setResolution(72); // one unit is one point of the page
    writer.setTitle(doc.title);
    writer.setCreator(doc.creator);
    const QSizeF page = writer.pageLayout().fullRect(QPageLayout::Point).size();
    QPainter p;
    if (!p.begin(&writer))
        return false;
    preparePainter(&p);

    PictureCache cache;
    bool first = true;
    double y = 0;
    const auto newPage = [&] {
        if (!first)
            writer.newPage();
        first = false;
        y = Margin;
        if (!doc.background.isNull()) {
            // Cropped to the page's shape around its centre, as a screen background is.
            const QSizeF img = doc.background.size();
            const double k = std::max(page.width() / img.width(), page.height() / img.height());
            const QSizeF part(page.width() / k, page.height() / k);
            const QRectF source(QPointF((img.width() - part.width()) / 2, (img.height() - part.height()) / 2), part);
            p.drawImage(QRectF(QPointF(0, 0), page), doc.background, source);
        }
    };
    const double room = page.height() - 2 * Margin;
    for (const std::vector<PrintBand>& section : doc.sections) {
        newPage();
        // A section a little taller than a page (a screen of overview figures) is made
        // smaller to keep it whole; a longer one (a list) goes on over pages at full width.
        double tall = 0, wide = 0;
        for (const PrintBand& band : section) {
            tall += band.height;
            wide = std::max(wide, band.width);
        }
        const double across = wide > 0 ? (page.width() - 2 * Margin) / wide : 1;
        const double fit = tall > 0 ? room / tall : across;
        const double scale = across * MaxShrink <= fit ? std::min(across, fit) : across;
        for (const PrintBand& band : section) {
            if (band.width <= 0 || band.height <= 0)
                continue;
            const double s = scale;
            double from = 0;
            while (from < band.height) {
                const double left = (page.height() - Margin - y) / s;
                double to = band.height;
                if (to - from > left) {
                    // The last break that fits; none: on a fresh page, or cut where the page ends.
                    auto it = std::upper_bound(band.breaks.begin(), band.breaks.end(), from + left);
                    to = it != band.breaks.begin() ? *std::prev(it) : from;
                    if (to <= from) {
                        if (y > Margin) {
                            newPage();
                            continue;
                        }
                        to = from + room / s;
                    }
                }
                p.save();
                p.translate(Margin, y);
                p.scale(s, s);
                p.setClipRect(QRectF(0, 0, band.width, to - from));
                p.translate(0, -from);
                for (const PrintBand::Piece& piece : band.pieces)
                    play(p, piece, writer.logicalDpiX(), cache);
                p.restore();
                y += (to - from) * s;
                from = to;
                if (from < band.height)
                    newPage();
            }
        }
    }
    return p.end();
}

} // namespace platform
