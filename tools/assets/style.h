#pragma once
// The house style of the app's art: its palette and the few shapes every image reuses.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace style {

// Backgrounds run from the top colour to the bottom one; bars sit on the darker blue.
inline const QColor bgTop(0, 75, 106);
inline const QColor bgBottom(0, 56, 74);
inline const QColor bar(2, 35, 52);
inline const QColor barDeep(2, 25, 25);
inline const QColor strip(0, 26, 37);
inline const QColor edge(6, 52, 71);
inline const QColor ink(197, 238, 255); // light blue of texts and links
inline const QColor cyan(0, 234, 255);
inline const QColor cyanDark(0, 179, 224);
inline const QColor green(114, 248, 91);
inline const QColor greenDark(41, 191, 31);
inline const QColor red(255, 84, 84);
inline const QColor amber(255, 184, 46);
inline const QColor violet(196, 126, 255);
inline const QColor paper(246, 250, 252);

QColor mix(const QColor& a, const QColor& b, double t);
QColor alpha(QColor c, double a);

QFont bebas(double px);
QFont sans(double px, bool bold = false);

void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, double radius = 0);
// A soft ellipse of light, strongest in the middle.
void glow(QPainter& p, const QPointF& c, double rx, double ry, const QColor& colour);
// A raised, glossy pill button with a Bebas label.
void button(QPainter& p, const QRectF& r, const QString& label, const QColor& top, const QColor& bottom);
// The light input box the native fields sit on.
void inputBox(QPainter& p, const QRectF& r);
// A chevron pointing left (dir -1) or right (dir 1), drawn as a round-capped stroke.
void chevron(QPainter& p, const QRectF& r, int dir, const QColor& c, double width);
// Text drawn with a dark copy one point lower, as the app letters its titles.
void engraved(QPainter& p, const QRectF& r, const QFont& f, const QString& s, const QColor& c,
              int align = Qt::AlignCenter);
// An SVG icon from the npm icon set, its strokes recoloured; false when the file is missing.
bool icon(QPainter& p, const QString& svgFile, const QRectF& r, const QColor& c, double strokeWidth = 0);

} // namespace style
