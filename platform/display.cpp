/*
 * Builds a display tree on top of QGraphicsItem, with groups as inner nodes and images, sprites,
 * text, shapes and lines as leaves. Position, scale, rotation and anchor are kept as fields and
 * folded into a single item transform by updateGeometry(), which has to run again after a change
 * to them. A group's child list decides the stacking, and the z values are derived from it.
 * Pictures come from a cache that counts its users, taken in constructors and given back in
 * destructors. Playing sprites listen to the stage's clock. The last part paints one object with
 * its descendants into a PNG without involving the scene.
 */
#include "display.h"

#include "clock.h"
#include "display_mask.h"
#include "stage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <map>

namespace platform {

// ---------------------------------------------------------------- DisplayObject

DisplayObject::DisplayObject(Group* parent)
{
    // The object is not fully constructed yet, so only the parent link is made here; the subclass
    // constructors work out the geometry once they know their size.
    if (parent)
        parent->insert(this);
}

DisplayObject::~DisplayObject()
{
    // Takes the object off the parent's list, which would otherwise keep a dangling pointer.
    if (Group* g = parentGroup())
        g->forget(this);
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

double DisplayObject::width() const { return boundingRect().width(); }
double DisplayObject::height() const { return boundingRect().height(); }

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

// Without gradient support the top colour stands for the whole fill and the bottom one is ignored;
// Rect has its own version.
void DisplayObject::setFillGradient(const QColor& top, const QColor&) { setFillColor(top); }

namespace {
// Gives null both for no effect and for an effect of another kind, so the mask setters below do
// nothing on an object without a mask.
MaskEffect* maskOf(const DisplayObject* o) { return dynamic_cast<MaskEffect*>(o->graphicsEffect()); }
} // namespace

bool DisplayObject::setMask(const QString& path)
{
    const QString file = Image::resolve(path, Stage::current() ? Stage::current()->contentScale() : 1.0);
    const QImage img = file.isEmpty() ? QImage() : QImage(file);
    if (img.isNull()) {
        // A picture that can't be found or read also removes the mask set before, so a failed call
        // leaves the object unmasked.
        clearMask();
        return false;
    }
    const bool hd = QFileInfo(file).completeBaseName().endsWith(QLatin1String("_hd"));
    MaskEffect* old = maskOf(this);
    auto* effect = new MaskEffect(*this, img, hd ? 2.0 : 1.0);
    // The values must be copied before setGraphicsEffect(), which deletes the old effect.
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
    if (maskOf(this))
        setGraphicsEffect(nullptr);
}

bool DisplayObject::hasMask() const { return maskOf(this) != nullptr; }

void DisplayObject::setMaskPosition(double x, double y)
{
    if (MaskEffect* m = maskOf(this)) {
        m->x = x;
        m->y = y;
        m->update();
    }
}

void DisplayObject::setMaskScale(double xs, double ys)
{
    if (MaskEffect* m = maskOf(this)) {
        m->xScale = xs;
        m->yScale = ys;
        m->update();
    }
}

double DisplayObject::maskX() const { return maskOf(this) ? maskOf(this)->x : 0; }
double DisplayObject::maskY() const { return maskOf(this) ? maskOf(this)->y : 0; }
QRectF DisplayObject::maskRect() const { return maskOf(this) ? maskOf(this)->maskRect() : QRectF(); }

Group* DisplayObject::parentGroup() const
{
    return dynamic_cast<Group*>(parentItem());
}

// The object is gone when this returns, so the caller must not touch it afterwards.
void DisplayObject::removeSelf() { delete this; }

// In scene coordinates, with the transforms of all ancestors applied; for a rotated object this is
// the enclosing upright box.
QRectF DisplayObject::contentBounds() const { return sceneTransform().mapRect(localBounds()); }

bool DisplayObject::hitsLocal(const QPointF& p) const { return localBounds().contains(p); }

void DisplayObject::updateGeometry()
{
    // Scale and rotation turn about the anchor point, which sits at (m_x, m_y) in the
    // parent; Qt's own rotation would turn about the top-left corner.
    QTransform t;
    // The calls apply to a point in reverse order: anchor shift, scale, rotation, position. A 100
    // by 50 object at (200, 100) with anchor 0.5, 0.5 and scale 2 has its corner (0, 0) moved to
    // (-50, -25), then (-100, -50), then (100, 50), so its centre lies at (200, 100).
    t.translate(m_x, m_y);
    t.rotate(m_rotation);
    t.scale(m_xScale, m_yScale);
    if (usesAnchor()) {
        const QSizeF s = contentSize();
        t.translate(-m_anchorX * s.width(), -m_anchorY * s.height());
    }
    // An unchanged transform is not set again, which spares the scene the work.
    if (transform() != t)
        setTransform(t);
}

// ---------------------------------------------------------------- Group

Group::Group(Group* parent) : DisplayObject(parent)
{
    setFlag(ItemHasNoContents);
    updateGeometry();
}

Group::~Group()
{
    // Children go first, while this is still a Group they can unregister from.
    const QList<DisplayObject*> children = m_children;
    // Each child's destructor calls forget() on this group. With the list emptied first that finds
    // nothing to remove, and the loop runs over a copy that stays unchanged.
    m_children.clear();
    for (DisplayObject* c : children)
        delete c;
}

// Empty unless a clip is set; with one, this rectangle feeds shape(), which Qt uses to clip the
// children. The extent of the children is in childrenBounds().
QRectF Group::boundingRect() const { return m_clip.isNull() ? QRectF() : m_clip; }

QPainterPath Group::shape() const
{
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

// A group is never hit itself, whatever its children cover.
bool Group::hitsLocal(const QPointF&) const { return false; }

void Group::insert(int index, DisplayObject* obj)
{
    // Another group may stand in as the holder of the children; the index then counts within that
    // group.
    Group* target = insertTarget();
    (target ? target : this)->insertChild(index, obj);
}

void Group::insertChild(int index, DisplayObject* obj)
{
    if (!obj || obj == this)
        return;
    // The object leaves its old list before the index is checked, so a move within one group
    // counts positions without it: in A, B, C, inserting A at 2 gives B, C, A. A negative index or
    // one past the end means the end.
    if (Group* old = obj->parentGroup())
        old->forget(obj);
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    m_children.insert(index, obj);
    obj->setParentItem(this);
    restack(index);
}

// Gaps in the z values keep the order, so a child that leaves needs no restacking.
void Group::forget(DisplayObject* obj) { m_children.removeOne(obj); }

// Stacking follows the list: each child from the given index on lies above the one before.
void Group::restack(int from)
{
    for (int i = std::max(0, from); i < m_children.size(); ++i) {
        // Starting from z values 0, 1, 2, an insertion at index 1 gives the new child 1 and lifts
        // the two after it to 2 and 3. Children whose value already fits are left alone.
        const double z = i == 0 ? 0.0 : m_children[i - 1]->zValue() + 1;
        if (m_children[i]->zValue() != z)
            m_children[i]->setZValue(z);
    }
}

int Group::numChildren() const { return int(m_children.size()); }

DisplayObject* Group::child(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children[i] : nullptr;
}

void Group::toFront(DisplayObject* obj)
{
    // An object that isn't a child of this group is ignored.
    if (m_children.removeOne(obj)) {
        m_children.append(obj);
        restack(int(m_children.size()) - 1);
    }
}

void Group::toBack(DisplayObject* obj)
{
    if (m_children.removeOne(obj)) {
        m_children.prepend(obj);
        restack(0);
    }
}

void Group::setClip(const QRectF& r)
{
    // Qt must be told before the bounding rectangle changes, so this comes ahead of the
    // assignment.
    prepareGeometryChange();
    m_clip = r;
    setFlag(ItemClipsChildrenToShape, true);
}

void Group::clearClip()
{
    prepareGeometryChange();
    m_clip = QRectF();
    setFlag(ItemClipsChildrenToShape, false);
}

// The box around the children in this group's own coordinates. Visibility is not checked, so
// hidden children count as well.
QRectF Group::childrenBounds() const
{
    QRectF r;
    bool any = false;
    for (DisplayObject* c : m_children) {
        const QRectF local = c->localBounds();
        if (local.isNull() && dynamic_cast<Group*>(c))
            continue; // an empty group takes no room
        // A child's own scale, rotation and position enter here, so a child scaled by 2 counts at
        // twice its size.
        const QRectF mapped = c->transform().mapRect(local);
        r = any ? r.united(mapped) : mapped;
        any = true;
    }
    return r;
}

// Cuts the children's box to the clip, so a scrolled-out part doesn't count. An empty group stays
// empty even when it has a clip.
QRectF Group::localBounds() const
{
    const QRectF r = childrenBounds();
    if (m_clip.isNull() || r.isNull())
        return r;
    return r.intersected(m_clip);
}

// The full size of the contents: unlike localBounds(), the clip does not reduce it, and the
// group's own scale is not included.
double Group::width() const { return childrenBounds().width(); }
double Group::height() const { return childrenBounds().height(); }

// ---------------------------------------------------------------- Image

namespace {

double currentContentScale()
{
    Stage* s = Stage::current();
    return s ? s->contentScale() : 1.0;
}

QString withSuffix(const QString& path, const QString& suffix)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    // A dot before the last slash belongs to a folder: "ui.v2/icon" becomes "ui.v2/icon_hd", while
    // "ui/icon.png" becomes "ui/icon_hd.png". With neither character both positions are -1 and the
    // suffix is appended.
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

void preparePainter(QPainter* p)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->setRenderHint(QPainter::TextAntialiasing);
}

// Multiplies the picture by the tint, keeping its alpha.
QPixmap tinted(const QPixmap& src, const QColor& tint)
{
    // A null result means that no tinted copy is needed, and Image::paint() then draws the
    // original.
    if (src.isNull() || tint == QColor(255, 255, 255))
        return QPixmap();
    QImage img = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(img.rect(), QColor(tint.red(), tint.green(), tint.blue()));
    // The opaque fill also coloured the transparent areas; this step cuts the result back to the
    // source's alpha.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawPixmap(0, 0, src);
    p.end();
    return QPixmap::fromImage(img);
}

// Pictures by file, shared by every object that shows them while any of them lives. A file
// written again (a site icon downloaded anew) is a new picture: the key holds its time and
// size.
QString pictureKey(const QString& file)
{
    const QFileInfo fi(file);
    return file + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch()) +
           QLatin1Char('|') + QString::number(fi.size());
}

struct Pictures {
    struct Entry {
        QPixmap pixmap;
        int users = 0;
    };
    std::map<QString, Entry> byFile;

    // Returns the picture and the key to release it by (empty when there is none).
    QPixmap acquire(const QString& file, QString& key)
    {
        key.clear();
        if (file.isEmpty())
            return QPixmap();
        const QString k = pictureKey(file);
        // A new entry starts with no users, which is the sign to load the file. If that fails the
        // entry is erased again, so the next request tries anew.
        Entry& e = byFile[k];
        if (e.users == 0)
            e.pixmap = QPixmap(file);
        if (e.pixmap.isNull()) {
            byFile.erase(k);
            return QPixmap();
        }
        ++e.users;
        key = k;
        return e.pixmap;
    }
    // Takes the key handed out by acquire(), not the file name: if the file was rewritten
    // meanwhile, a newly built key would miss the old entry.
    void release(const QString& key)
    {
        if (key.isEmpty())
            return;
        auto it = byFile.find(key);
        if (it != byFile.end() && --it->second.users <= 0)
            byFile.erase(it);
    }
    // Four bytes per pixel, with a shared picture counted once: 1024 by 1024 pixels make 4194304
    // bytes. Tinted copies belong to their images and are not included.
    double bytes() const
    {
        double sum = 0;
        for (const auto& [file, e] : byFile)
            sum += double(e.pixmap.width()) * e.pixmap.height() * 4;
        return sum;
    }
};

Pictures& pictures()
{
    static Pictures p;
    return p;
}

} // namespace

double textureMemoryBytes() { return pictures().bytes(); }

QString Image::resolve(const QString& path, double contentScale)
{
    const QString base = absolute(path);
    // A scale of 2 looks for "icon_hd.png" and a scale of 1 for "icon_sd.png". If the variant
    // doesn't exist the plain name is tried, and an empty result means there is no file at all.
    if (contentScale >= 1.5) {
        const QString hd = withSuffix(base, QStringLiteral("_hd"));
        if (QFileInfo::exists(hd))
            return hd;
    } else if (contentScale >= 0.1) {
        const QString sd = withSuffix(base, QStringLiteral("_sd"));
        if (QFileInfo::exists(sd))
            return sd;
    }
    return QFileInfo::exists(base) ? base : QString();
}

Image::Image(const QString& path, double w, double h, Group* parent)
    : DisplayObject(parent), m_path(path)
{
    m_file = resolve(path, currentContentScale());
    m_pixmap = pictures().acquire(m_file, m_pictureKey);
    // From here on a non-empty file name means that a picture was really loaded.
    if (m_pixmap.isNull())
        m_file.clear();
    // A picture with its own "_hd" name holds two pixels per point.
    const bool hdFile = !m_file.isEmpty() && QFileInfo(m_file).completeBaseName().endsWith(
                                                 QLatin1String("_hd"));
    m_pixelsPerPoint = hdFile ? 2.0 : 1.0;
    const QSizeF natural = m_pixmap.isNull() ? QSizeF(0, 0)
                                             : QSizeF(m_pixmap.size()) / m_pixelsPerPoint;
    // A size of zero or less takes the natural one, so a 200 by 100 pixel "_hd" file shows at 100
    // by 50 points. Each side is decided separately, and giving just one doesn't keep the
    // proportions.
    m_w = w > 0 ? w : natural.width();
    m_h = h > 0 ? h : natural.height();
    updateGeometry();
}

Image::~Image() { pictures().release(m_pictureKey); }

void Image::setSize(double w, double h)
{
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    updateGeometry();
}

QRectF Image::boundingRect() const { return QRectF(0, 0, m_w, m_h); }

void Image::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_pixmap.isNull())
        return;
    preparePainter(p);
    // The tinted copy has the same pixel size, so the original's rectangle serves as the source
    // for both.
    p->drawPixmap(boundingRect(), m_tinted.isNull() ? m_pixmap : m_tinted,
                  QRectF(m_pixmap.rect()));
}

void Image::setFillColor(const QColor& c)
{
    m_fill = c;
    // The tint is worked out once here instead of on each paint.
    m_tinted = tinted(m_pixmap, c);
    update();
}

// ---------------------------------------------------------------- Sprite

namespace {
// Without a time of its own a sequence shows one frame per app frame.
double frameTime(const SpriteSequence& s) { return s.time > 0 ? s.time / s.count : Clock::FrameMs; }
} // namespace

Sprite::Sprite(const ImageSheet& sheet, std::vector<SpriteSequence> sequences, double w, double h,
               Group* parent)
    : DisplayObject(parent), m_sheet(sheet), m_sequences(std::move(sequences)), m_w(w), m_h(h)
{
    // The fixed scale keeps the stage's scale out of the choice of file, since the frame sizes cut
    // the sheet in picture pixels.
    m_file = Image::resolve(sheet.path, 1.0);
    m_pixmap = pictures().acquire(m_file, m_pictureKey);
    if (m_pixmap.isNull())
        m_file.clear();
    // Without sequences the whole sheet becomes one unnamed sequence that loops without end. The
    // list is thus never empty, which the indexing by m_current relies on.
    if (m_sequences.empty())
        m_sequences.push_back(SpriteSequence{QString(), 1, std::max(1, sheet.frameCount), 0, 0});
    for (SpriteSequence& q : m_sequences) {
        q.start = std::max(1, q.start);
        q.count = std::max(1, q.count);
    }
    updateGeometry();
}

Sprite::~Sprite()
{
    // The frame listener captures this object and must be gone before it is.
    stopListening();
    pictures().release(m_pictureKey);
}

void Sprite::stopListening()
{
    // The clock numbers its listeners from 1, so 0 can stand for none.
    if (m_listener && m_clock)
        m_clock->removeFrameListener(m_listener);
    m_listener = 0;
    m_clock = nullptr;
}

// Picks the first sequence of that name and goes to its first frame, playing on if it was playing.
// An unknown name changes nothing.
void Sprite::setSequence(const QString& name)
{
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i].name == name) {
            m_current = int(i);
            setFrame(1);
            return;
        }
    }
}

QString Sprite::sequence() const { return m_sequences[size_t(m_current)].name; }

void Sprite::play()
{
    if (m_playing)
        return;
    Stage* stage = Stage::current();
    if (!stage)
        return;
    m_playing = true;
    // Resume from the frame shown: pretend the sequence started that many frames ago.
    const SpriteSequence& s = m_sequences[size_t(m_current)];
    const double per = frameTime(s);
    m_clock = &stage->clock();
    // With 100 ms a frame and frame 4 showing, the start is set 300 ms back; onFrame() then
    // computes step 3, which is frame 4 again.
    m_startedAt = m_clock->now() - (m_frame - 1) * per;
    m_listener = m_clock->addFrameListener([this](double now) { onFrame(now); });
}

void Sprite::pause()
{
    m_playing = false;
    stopListening();
}

void Sprite::setFrame(int frame)
{
    const SpriteSequence& s = m_sequences[size_t(m_current)];
    m_frame = std::clamp(frame, 1, std::max(1, s.count));
    // While playing, the start time moves along, or the next onFrame() would jump back to the old
    // position.
    if (m_playing && m_clock) {
        const double per = frameTime(s);
        m_startedAt = m_clock->now() - (m_frame - 1) * per;
    }
    update();
}

void Sprite::onFrame(double now)
{
    const SpriteSequence& s = m_sequences[size_t(m_current)];
    const double per = frameTime(s);
    // Steps count from the start across all loops. The small addition covers rounding: a quotient
    // of 2.9999999 should count as 3, not 2.
    const long step = long(std::floor((now - m_startedAt) / per + 1e-6));
    int frame = int(step % s.count) + 1;
    // With 4 frames and 2 loops, step 5 shows frame 2 of the second loop, and step 8 ends the run
    // and rests on frame 4. A loop count of 0 never ends.
    if (s.loopCount > 0 && step >= long(s.loopCount) * s.count) {
        frame = s.count;
        m_playing = false;
        stopListening();
    }
    if (frame != m_frame) {
        m_frame = frame;
        update();
    }
}

QRectF Sprite::boundingRect() const { return QRectF(0, 0, m_w, m_h); }

void Sprite::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Frame sizes that aren't positive are refused, since the width divides below.
    if (m_pixmap.isNull() || m_sheet.frameWidth <= 0 || m_sheet.frameHeight <= 0)
        return;
    const SpriteSequence& s = m_sequences[size_t(m_current)];
    // Sequence start and frame both count from 1. Start 5 and frame 3 give index 6; with four
    // frames to a row that is column 2, row 1, both from 0.
    const int index = s.start - 1 + m_frame - 1; // 0-based in the sheet
    const int perRow = std::max(1, m_pixmap.width() / m_sheet.frameWidth);
    const QRectF source((index % perRow) * m_sheet.frameWidth, (index / perRow) * m_sheet.frameHeight,
                        m_sheet.frameWidth, m_sheet.frameHeight);
    preparePainter(p);
    p->drawPixmap(boundingRect(), m_pixmap, source);
}

// ---------------------------------------------------------------- Text

Text::Text(const QString& text, const QString& font, double size, double width, TextAlign align,
           Group* parent)
    : DisplayObject(parent), m_text(text), m_font(font), m_size(size), m_wrapWidth(width),
      m_align(align)
{
    relayout();
}

QFont Text::qfont() const
{
    QFont f(m_font);
    // Qt takes whole pixel sizes above zero, so 12.5 becomes 13 and anything smaller than 1
    // becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(m_size))));
    // Unhinted outlines measure the same at every scale, so layouts match on all devices.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Measuring and drawing share these flags, so the lines break in the same places in both.
int Text::flags() const
{
    int f = m_align == TextAlign::Center ? Qt::AlignHCenter
          : m_align == TextAlign::Right  ? Qt::AlignRight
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
        // Wrapped text keeps the full wrap width even when its lines are shorter, so alignment has
        // a fixed box. The huge height leaves the number of lines open, and empty text still
        // measures one line high.
        const QRectF r = fm.boundingRect(QRectF(0, 0, m_wrapWidth, 1e6), flags(), m_text);
        m_measured = QSizeF(m_wrapWidth, std::max(r.height(), fm.height()));
    } else {
        const QRectF r = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), flags() & ~Qt::TextWordWrap, m_text);
        m_measured = QSizeF(r.width(), std::max(r.height(), fm.height()));
    }
    // The anchor offset depends on the measured size, so the transform is renewed for text of
    // another length to stay at its anchor.
    updateGeometry();
    update();
}

double Text::width() const { return m_measured.width(); }
double Text::height() const { return m_measured.height(); }
QRectF Text::boundingRect() const { return QRectF(QPointF(0, 0), m_measured); }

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

// ---------------------------------------------------------------- Rect

Rect::Rect(double w, double h, Group* parent) : DisplayObject(parent), m_w(w), m_h(h)
{
    updateGeometry();
}

void Rect::setSize(double w, double h)
{
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    updateGeometry();
    update();
}

void Rect::setFillColor(const QColor& c)
{
    // The last fill set wins: a plain colour switches the gradient off, and setFillGradient()
    // switches it on again.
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
    // The stroke is centred on the edge, so half of it lies outside: 100 by 50 with a stroke of 4
    // gives a box from (-2, -2) that is 104 by 54.
    const double half = m_strokeWidth / 2;
    return QRectF(-half, -half, m_w + 2 * half, m_h + 2 * half);
}

namespace {
QBrush fillBrush(bool gradient, const QColor& fill, const QColor& top, const QColor& bottom,
                 double h)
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
    // Qt draws a pen of width 0 as a hairline, so no stroke has to be asked for explicitly.
    if (w <= 0 || !c.isValid())
        return Qt::NoPen;
    QPen pen(c, w);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

void Rect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(p);
    p->setPen(strokePen(m_stroke, m_strokeWidth));
    p->setBrush(fillBrush(m_gradient, m_fill, m_top, m_bottom, m_h));
    p->drawRect(QRectF(0, 0, m_w, m_h));
}

RoundedRect::RoundedRect(double w, double h, double radius, Group* parent)
    : Rect(w, h, parent), m_radius(radius)
{
}

void RoundedRect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(p);
    p->setPen(strokePen(m_stroke, m_strokeWidth));
    p->setBrush(fillBrush(m_gradient, m_fill, m_top, m_bottom, m_h));
    // The radius is held to half the shorter side: 15 on a 100 by 20 rectangle becomes 10, which
    // gives round ends.
    const double r = std::min({m_radius, m_w / 2, m_h / 2});
    p->drawRoundedRect(QRectF(0, 0, m_w, m_h), r, r);
}

// ---------------------------------------------------------------- Line

Line::Line(std::vector<QPointF> points, double strokeWidth, const QColor& colour, Group* parent)
    : DisplayObject(parent), m_points(std::move(points)), m_strokeWidth(strokeWidth),
      m_stroke(colour)
{
    updateGeometry();
}

void Line::append(QPointF p)
{
    prepareGeometryChange();
    m_points.push_back(p);
    update();
}

void Line::setStrokeColor(const QColor& c)
{
    m_stroke = c;
    update();
}

void Line::setStrokeWidth(double w)
{
    prepareGeometryChange();
    m_strokeWidth = w;
    update();
}

QRectF Line::boundingRect() const
{
    if (m_points.empty())
        return QRectF();
    double x0 = m_points[0].x(), x1 = x0, y0 = m_points[0].y(), y1 = y0;
    for (const QPointF& p : m_points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    // Half the stroke plus one unit of margin on each side. Points (0, 0) and (10, 0) with a
    // stroke of 4 give a box from (-3, -3) to (13, 3); width() takes the 6 off again and returns
    // 10.
    const double half = m_strokeWidth / 2 + 1;
    return QRectF(QPointF(x0 - half, y0 - half), QPointF(x1 + half, y1 + half));
}

double Line::width() const
{
    const QRectF r = boundingRect();
    return r.isNull() ? 0 : r.width() - m_strokeWidth - 2;
}

double Line::height() const
{
    const QRectF r = boundingRect();
    return r.isNull() ? 0 : r.height() - m_strokeWidth - 2;
}

// Tests the padded box, because the box around the points of a level line has no height and would
// contain nothing.
bool Line::hitsLocal(const QPointF& p) const { return boundingRect().contains(p); }

QRectF Line::localBounds() const
{
    if (m_points.empty())
        return QRectF();
    const double half = m_strokeWidth / 2 + 1;
    return boundingRect().adjusted(half, half, -half, -half);
}

void Line::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_points.size() < 2 || m_strokeWidth <= 0)
        return;
    preparePainter(p);
    QPen pen(m_stroke, m_strokeWidth);
    // Flat caps end the stroke at the end points themselves.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(m_points.data(), int(m_points.size()));
}

// ---------------------------------------------------------------- rendering

namespace {

// Paints an item and its visible descendants in stacking order, the way the scene would,
// without anything else that lies in the same area.
void paintTree(QPainter* p, QGraphicsItem* item, bool isRoot);

void paintContent(QPainter* p, QGraphicsItem* item)
{
    // The clip is added to those of the ancestors and lasts until the caller restores or ends its
    // painter.
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        p->setClipPath(item->shape(), Qt::IntersectClip);
    if (!(item->flags() & QGraphicsItem::ItemHasNoContents)) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        item->paint(p, &option, nullptr);
    }
    const QList<QGraphicsItem*> children = item->childItems(); // sorted bottom to top
    for (QGraphicsItem* c : children)
        paintTree(p, c, false);
}

void paintTree(QPainter* p, QGraphicsItem* item, bool isRoot)
{
    // The root is painted even when hidden, so an object can be rendered without being shown.
    if (!item->isVisible() && !isRoot)
        return;
    p->save();
    // The root's transform is already on the painter from renderToPng(); a second time would apply
    // it twice.
    if (!isRoot)
        p->setTransform(item->transform(), true);
    // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25.
    p->setOpacity(p->opacity() * item->opacity());
    auto* mask = dynamic_cast<MaskEffect*>(item->graphicsEffect());
    if (!mask) {
        paintContent(p, item);
        p->restore();
        return;
    }
    // A masked subtree is drawn into a layer of its own, which the mask then cuts.
    const QSize size(p->device()->width(), p->device()->height());
    // As large as the whole target, so both painters share the same device coordinates.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the mask works on the image.
        QPainter lp(&layer);
        preparePainter(&lp);
        lp.setTransform(p->transform());
        paintContent(&lp, item);
    }
    mask->apply(layer, p->transform());
    // The layer is already in device pixels, so it is drawn without a transform. The ancestors'
    // opacity and clips are still set on this painter and take effect here, once for the whole
    // layer.
    p->setTransform(QTransform());
    p->drawImage(0, 0, layer);
    p->restore();
}

} // namespace

bool renderToPng(DisplayObject* obj, const QString& file, double scale)
{
    if (!obj || scale <= 0)
        return false;
    // The object's own transform places it in its parent; the picture shows it in place
    // of its own bounds, so only its size, scale and rotation matter.
    QRectF bounds = obj->transform().mapRect(obj->boundingRect().united(obj->localBounds()));
    // A group's boundingRect() is merely its clip, so the extent of its visible contents is used
    // alone.
    if (dynamic_cast<Group*>(obj))
        bounds = obj->transform().mapRect(obj->localBounds());
    // An object without area still yields a picture, one unit large before scaling.
    if (bounds.isEmpty())
        bounds = QRectF(bounds.topLeft(), QSizeF(1, 1));
    // Rounded up so that no edge is cut: 10.2 units at scale 2 make 21 pixels.
    const QSize px(std::max(1, int(std::ceil(bounds.width() * scale))),
                   std::max(1, int(std::ceil(bounds.height() * scale))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        preparePainter(&p);
        p.scale(scale, scale);
        // Moves the top left of the bounds to the picture's corner. Points pass through the
        // object's transform first, then this shift, then the scale.
        p.translate(-bounds.topLeft());
        p.setTransform(obj->transform(), true);
        p.setOpacity(1.0);
        paintTree(&p, obj, true);
    }
    return img.save(file, "PNG");
}

} // namespace platform
