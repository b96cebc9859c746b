#pragma once
// A text in one of the app's fonts, on one line or wrapped at a width.
#include "platform/display/displayobject.h"

#include <QFont>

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

private:
    void relayout();
    QFont qfont() const;
    int flags() const;
    QString m_text, m_font;
    double m_size, m_wrapWidth;
    TextAlign m_align;
    QSizeF m_measured;
};

} // namespace platform
