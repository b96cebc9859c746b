#include "platform/display/sprite.h"

#include "platform/core/clock.h"
#include "platform/display/image.h"
#include "platform/display/pictures.h"
#include "platform/display/render.h"
#include "platform/scene/stage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <future>

namespace platform {

namespace {
// Without a time of its own a sequence shows one frame per app frame.
double frameTime(const SpriteSequence& s)
{
    return s.time > 0 ? s.time / s.count : Clock::FrameMs;
}
} // namespace

Sprite::Sprite(const ImageSheet& sheet, std::vector<SpriteSequence> sequences, double w, double h, Group* parent)
    : DisplayObject(parent)
    , m_sheet(sheet)
    , m_sequences(std::move(sequences))
    , m_w(w)
    , m_h(h)
{
    m_file = Image::resolve(sheet.path, 1.0);
    // The sheet is read when first drawn, and while the sprite stands still only the frame
    // it shows: the home logo's 41 frames are not decoded before the logo turns.
    m_sheetSize = pictureSize(m_file);
    if (!m_sheetSize.isValid())
        m_file.clear();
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
    stopListening();
    releasePicture(m_pictureKey);
    if (m_stillReading.valid())
        m_stillReading.wait(); // no worker outlives what it reads for
}

int Sprite::shownIndex() const
{
    const SpriteSequence& s = m_sequences[size_t(m_current)];
    return s.start - 1 + m_frame - 1;
}

QRect Sprite::frameRect(int index) const
{
    const int perRow = std::max(1, m_sheetSize.width() / m_sheet.frameWidth);
    return QRect((index % perRow) * m_sheet.frameWidth, (index / perRow) * m_sheet.frameHeight, m_sheet.frameWidth,
                 m_sheet.frameHeight);
}

void Sprite::readAhead() const
{
    readAhead(Stage::shownToDevice(*this));
}

void Sprite::readAhead(const QTransform& toDevice) const
{
    const int index = shownIndex();
    if (m_file.isEmpty() || m_sheet.frameWidth <= 0 || m_sheet.frameHeight <= 0 || m_playing || !m_pixmap.isNull()
        || (index == m_stillIndex && !m_still.isNull()))
        return;
    const QSize scaledTo = toDevice.isIdentity() ? QSize() : devicePixelsOf(boundingRect(), toDevice).size();
    if (index == m_readingIndex) {
        // Read before the size it is drawn at was known: scaled once read.
        if (m_readingScaledTo.isEmpty() && !scaledTo.isEmpty()) {
            m_readingScaledTo = scaledTo;
            m_stillReading = std::async(std::launch::async, [first = std::move(m_stillReading), scaledTo]() mutable {
                StillFrame still = first.get();
                still.scaled = scaledAsPixmap(still.frame, scaledTo);
                return still;
            });
        }
        return;
    }
    if (m_stillReading.valid())
        m_stillReading.wait();
    m_stillReading = onWorker<StillFrame>([file = m_file, source = frameRect(index), scaledTo] {
        StillFrame still{readPicture(file, source), QImage()};
        if (!scaledTo.isEmpty() && !still.frame.isNull())
            still.scaled = scaledAsPixmap(still.frame, scaledTo);
        return still;
    });
    m_readingIndex = index;
    m_readingScaledTo = scaledTo;
}

void Sprite::releasePixels()
{
    releasePicture(m_pictureKey);
    m_pictureKey.clear();
    m_pixmap = QPixmap();
}

void Sprite::stopListening()
{
    if (m_listener && m_clock)
        m_clock->removeFrameListener(m_listener);
    m_listener = 0;
    m_clock = nullptr;
}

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

QString Sprite::sequence() const
{
    return m_sequences[size_t(m_current)].name;
}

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
    const long step = long(std::floor((now - m_startedAt) / per + 1e-6));
    int frame = int(step % s.count) + 1;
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

QRectF Sprite::boundingRect() const
{
    return QRectF(0, 0, m_w, m_h);
}

void Sprite::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_file.isEmpty() || m_sheet.frameWidth <= 0 || m_sheet.frameHeight <= 0)
        return;
    const int index = shownIndex();
    const QRect source = frameRect(index);
    if (m_pixmap.isNull() && m_playing) {
        m_pixmap = acquirePicture(m_file, m_pictureKey);
        m_still = QPixmap();
    }
    preparePainter(p);
    if (!m_pixmap.isNull() && m_playing) {
        p->drawPixmap(boundingRect(), m_pixmap, QRectF(source));
        return;
    }
    if (!m_pixmap.isNull()) {
        // Played out: the frame it stands on is kept, not the whole sheet (at 2x five
        // megabytes for the logo), which is read again should it play once more.
        m_still = m_pixmap.copy(source);
        m_stillScaled = QPixmap();
        m_stillIndex = index;
        releasePixels();
    }
    if (m_stillIndex != index || m_still.isNull()) {
        const bool ahead = m_stillReading.valid() && m_readingIndex == index;
        StillFrame still = ahead ? m_stillReading.get() : StillFrame{readPicture(m_file, source), QImage()};
        m_still = QPixmap::fromImage(std::move(still.frame));
        m_stillScaled = still.scaled.isNull() ? QPixmap() : QPixmap::fromImage(std::move(still.scaled));
        m_stillIndex = index;
        if (ahead)
            m_readingIndex = -1;
    }
    // Standing still upright, the frame is scaled once to the device pixels it covers and
    // copied 1:1, as an image's picture is: resampled by the painter, a large frame is handed
    // to Qt's thread pool on every draw.
    const QRect px = devicePixelsOf(boundingRect(), p->worldTransform());
    if (px.isEmpty() || m_still.isNull()) {
        p->drawPixmap(boundingRect(), m_still, QRectF(m_still.rect()));
        return;
    }
    if (m_stillScaled.size() != px.size())
        m_stillScaled = px.size() == m_still.size()
            ? m_still
            : m_still.scaled(px.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p->save();
    p->setWorldTransform(QTransform());
    p->setRenderHint(QPainter::SmoothPixmapTransform, false); // a copy: Qt's fast blend
    p->drawPixmap(px.topLeft(), m_stillScaled);
    p->restore();
}

} // namespace platform
