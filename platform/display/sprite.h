#pragma once
// A picture cut into frames, played in named sequences on the platform clock.
#include "platform/display/displayobject.h"

#include <QPixmap>
#include <future>
#include <vector>

namespace platform {

class Clock;

// An image sheet: one picture cut into equal frames, left to right, top to bottom.
struct ImageSheet {
    QString path;
    int frameWidth = 0; // in image pixels
    int frameHeight = 0;
    int frameCount = 0;
};

struct SpriteSequence {
    QString name;
    int start = 1; // first frame, 1-based
    int count = 1;
    double time = 0;   // ms for the whole sequence
    int loopCount = 0; // 0 = forever
};

class Sprite : public DisplayObject {
    Q_OBJECT
public:
    // w, h: display size in content points.
    Sprite(const ImageSheet& sheet, std::vector<SpriteSequence> sequences, double w, double h, Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("sprite"); }
    QString path() const { return m_sheet.path; }
    void setSequence(const QString& name);
    void play();
    void pause();
    void setFrame(int frame); // 1-based within the sequence
    int frame() const { return m_frame; }
    QString sequence() const;
    bool isPlaying() const { return m_playing; }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    ~Sprite() override;
    // Whether the sheet's file was found and reads as a picture.
    bool isLoaded() const { return !m_file.isEmpty(); }
    // Starts reading the frame shown on a worker thread, when the sprite stands still and
    // that frame is still to be read; the next draw waits for it. Under an upright transform
    // to the device other than the identity the worker also scales it to the pixels it
    // covers there; without one, the transform it is shown under on the stage is taken.
    void readAhead() const;
    void readAhead(const QTransform& toDevice) const;

    // Lets go of the sheet, for a sprite nobody sees any more or one that stopped playing; it
    // is read again when it plays.
    void releasePixels();

private:
    void onFrame(double now);
    int shownIndex() const; // 0-based in the sheet
    QRect frameRect(int index) const;
    void stopListening();
    ImageSheet m_sheet;
    std::vector<SpriteSequence> m_sequences;
    int m_current = 0;
    int m_frame = 1;
    bool m_playing = false;
    double m_startedAt = 0;
    int m_listener = 0;
    Clock* m_clock = nullptr; // the clock listened to while playing
    double m_w, m_h;
    QString m_file, m_pictureKey;
    QSize m_sheetSize;
    QPixmap m_pixmap;      // the whole sheet, once the sprite has played
    QPixmap m_still;       // the one frame shown before that
    QPixmap m_stillScaled; // m_still at the device pixels it was last drawn at
    int m_stillIndex = -1;
    struct StillFrame {
        QImage frame;
        QImage scaled; // to the size it was read for, when one was known
    };
    mutable std::future<StillFrame> m_stillReading; // of the frame at m_readingIndex
    mutable int m_readingIndex = -1;
    mutable QSize m_readingScaledTo;
};

} // namespace platform
