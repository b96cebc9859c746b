#pragma once
// A text in one of the app's fonts, on one line or wrapped at a width.
#include "platform/display/displayobject.h"

#include <QFont>
#include <QImage>
#include <QTransform>
#include <future>
#include <utility>
#include <vector>

namespace platform {

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
    Q_OBJECT
public:
    // font: a family of the font table ("BebasNeue", "Arial", "DroidSans", "Helvetica");
    // size in content points. width 0 = one line as wide as the text; otherwise the text
    // wraps at that width with the given alignment.
    Text(const QString& text, const QString& font, double size, double width = 0, TextAlign align = TextAlign::Left,
         Group* parent = nullptr);
    QString kind() const override { return QStringLiteral("text"); }
    QString text() const { return m_text; }
    void setText(const QString& t);
    QString font() const { return m_font; }
    double size() const { return m_size; }
    double width() const override;
    double height() const override;
    QRectF boundingRect() const override;
    // Where the letters are drawn, in the text's own coordinates: a line's box less the font's
    // empty leading above capitals and below the baseline; of a wrapped text, its lines.
    QRectF inkBounds() const;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

    // Starts drawing the texts, each at the device pixels it covers under its item-to-device
    // transform, on a few workers, for their first paints (a scene about to slide in): at 3x
    // the glyphs of a page's texts, filled as outlines from 64 pixels up, are most of its
    // first frame. Only texts that keep a picture of themselves (small ones), upright.
    static void renderAhead(const std::vector<std::pair<const Text*, QTransform>>& texts);
    // Lets go of the picture drawn ahead, for a text nobody sees any more (Qt's own picture of
    // it goes too): it is drawn ahead again when its scene comes back.
    void releasePixels();

private:
    // The text drawn on a worker, and what it was drawn from.
    struct Rendered {
        QImage pixels;
        QPoint at; // the pixels' top left in device pixels
        QTransform toDevice;
        QString text;
        QColor colour;
        QSizeF size;
    };
    // What paint draws the text in, of its measured size.
    static QRectF paintedRect(const QSizeF& size, int flags);
    // Draws made's text into its pixels, by made's transform to the device.
    static void render(Rendered& made, const QFont& font, int flags);
    // Whether what was drawn ahead is what a paint under toDevice draws now, but for a shift.
    bool fits(const Rendered& r, const QTransform& toDevice) const;
    void relayout();
    QFont qfont() const;
    int flags() const;
    QString m_text, m_font;
    double m_size, m_wrapWidth;
    TextAlign m_align;
    QSizeF m_measured;
    mutable std::future<Rendered> m_ahead;
    // Painted since it last changed or let go of its pixels: Qt holds a picture of it, and
    // paints it from that, so nothing drawn ahead would be taken.
    bool m_painted = false;
};

} // namespace platform
