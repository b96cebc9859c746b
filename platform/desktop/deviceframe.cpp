/*
 * Draws a phone's own look over an app's picture: black where the glass lies outside the screen's
 * shape, a made-up status bar, and the home indicator. paintDeviceFrame is the way in and paints
 * them in that order, so the bar and the indicator lie on top of the black. Everything is laid out
 * in the device's unturned pixels from the top left corner, with sizes in points multiplied by the
 * stage's content scale. Turning a finished picture to how the device is held is a separate step,
 * turnedAsSeen.
 */
#include "platform/desktop/deviceframe.h"

#include "platform/display/fonts.h"
#include "platform/scene/stage.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace platform {

namespace {

// The screen's outline: its rounded corners and the housing cut into the top edge, whose
// lower corners are rounded and whose shoulders meet the edge in a small curve.
QPainterPath screenShape(const DeviceInfo& d, double s)
{
    const QRectF screen(0, 0, d.pixelWidth, d.pixelHeight);
    QPainterPath shape;
    shape.addRoundedRect(screen, d.cornerRadiusPixels, d.cornerRadiusPixels);
    if (d.sensorHousingWidthPixels <= 0 || d.sensorHousingHeightPixels <= 0)
        return shape;
    const double w = d.sensorHousingWidthPixels, h = d.sensorHousingHeightPixels;
    const double left = (screen.width() - w) / 2, right = left + w;
    const double shoulder = 6 * s, bottom = 20 * s;
    QPainterPath housing;
    // The path starts and ends outside the housing's width, so subtracting it flares the cut where
    // it meets the top edge. The sides run down from shoulder to h - bottom, which takes a housing
    // taller than 26 * s.
    housing.moveTo(left - shoulder, 0);
    housing.quadTo(left, 0, left, shoulder);
    housing.lineTo(left, h - bottom);
    housing.quadTo(left, h, left + bottom, h);
    housing.lineTo(right - bottom, h);
    housing.quadTo(right, h, right, h - bottom);
    housing.lineTo(right, shoulder);
    housing.quadTo(right, 0, right + shoulder, 0);
    housing.closeSubpath();
    return shape.subtracted(housing);
}

void paintBattery(QPainter& p, const QRectF& body, const QColor& ink)
{
    const double line = std::max(1.0, body.height() / 10);
    p.setPen(QPen(ink, line));
    p.setBrush(Qt::NoBrush);
    const double r = body.height() / 5;
    // A pen straddles its path, so half a line's inset keeps the outline inside body.
    p.drawRoundedRect(body.adjusted(line / 2, line / 2, -line / 2, -line / 2), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Two lines in: one for the outline, one left as a gap. The fill always shows a full charge.
    p.drawRoundedRect(body.adjusted(2 * line, 2 * line, -2 * line, -2 * line), r / 2, r / 2);
    const double nub = body.height() / 3;
    // The nub lies outside body and ends two lines past its right edge, room the caller has to
    // leave.
    p.drawRect(QRectF(body.right() + line / 2, body.center().y() - nub / 2, line * 1.5, nub));
}

// Bars of rising height; filled ones show the signal.
void paintSignal(QPainter& p, const QRectF& box, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const int bars = 4;
    // Four bars two gaps wide and three gaps between them make 11 gaps: a box 22 wide gives bars
    // of 4 at 0, 6, 12 and 18.
    const double gap = box.width() / (bars * 3 - 1), w = 2 * gap;
    for (int i = 0; i < bars; ++i) {
        const double h = box.height() * (i + 1) / bars;
        p.drawRoundedRect(QRectF(box.left() + i * 3 * gap, box.bottom() - h, w, h), gap / 2, gap / 2);
    }
}

void paintWifi(QPainter& p, const QRectF& box, const QColor& ink)
{
    const QPointF foot(box.center().x(), box.bottom());
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double r = box.height() * i / 3;
        p.setPen(QPen(ink, box.height() / 7, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: 45
        // to 135 degrees is a fan opening upwards. Only the box's height and centre set its size,
        // so it can spread wider than the box.
        p.drawArc(QRectF(foot.x() - r, foot.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
}

void paintStatusBar(QPainter& p, const DeviceInfo& d, double s, QTime time)
{
    const double h = d.statusBarPixels, w = d.pixelWidth;
    const bool android = isAndroid(d);
    const QColor ink = Qt::white;
    QFont font(systemFontFamily(d));
    font.setPixelSize(int(std::lround((android ? 14 : 12) * s)));
    font.setWeight(android ? QFont::Normal : QFont::DemiBold);
    p.setFont(font);
    p.setPen(ink);
    const double icon = (android ? 12 : 9) * s, margin = 6 * s;
    const QRectF bar(0, 0, w, h);
    if (android) {
        // A black bar; at its right the network, the battery and the time.
        p.fillRect(bar, QColor(0, 0, 0, 160));
        const QString clock = time.toString(QStringLiteral("H:mm"));
        // Measured with the font set on the painter above; the icons are then placed leftwards
        // from the clock's left edge.
        const double tw = p.fontMetrics().horizontalAdvance(clock);
        p.drawText(QRectF(w - margin - tw, 0, tw, h), Qt::AlignVCenter | Qt::AlignRight, clock);
        const double x = w - 2 * margin - tw;
        paintBattery(p, QRectF(x - 1.2 * icon, (h - 0.6 * icon) / 2, 1.2 * icon, 0.6 * icon), ink);
        paintSignal(p, QRectF(x - 2.4 * icon, (h - icon) / 2, icon, icon), ink);
        paintWifi(p, QRectF(x - 3.8 * icon, (h - icon) / 2, icon, icon), ink);
        return;
    }
    const bool housing = d.sensorHousingWidthPixels > 0;
    const QString clock = housing ? time.toString(QStringLiteral("H:mm")) : time.toString(QStringLiteral("h:mm AP"));
    // With a housing the bar sits in the two shoulders beside it.
    const double side = housing ? (w - d.sensorHousingWidthPixels) / 2 : w;
    const QRectF clockBox = housing ? QRectF(0, 0, side, h * 0.9) : bar;
    p.drawText(clockBox, Qt::AlignCenter, clock);
    // 0.45 of the height is the middle of clockBox, which is 0.9 high, so icons and clock share a
    // centre line.
    const double iy = housing ? h * 0.45 - icon / 2 : (h - icon) / 2;
    // The icons reach 5.6 icon left of this point, so 2.5 icon past the shoulder's middle roughly
    // centres the row there.
    const double right = housing ? w - side / 2 + 2.5 * icon : w - margin;
    paintBattery(p, QRectF(right - 2.3 * icon, iy + icon * 0.15, 2.1 * icon, icon * 0.75), ink);
    if (!housing) {
        QFont small = font;
        small.setWeight(QFont::Normal);
        p.setFont(small);
        // paintBattery left the painter without a pen, and text drawn that way would not show.
        p.setPen(ink);
        p.drawText(QRectF(0, 0, right - 2.6 * icon, h), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("100%"));
        p.drawText(QRectF(margin + 1.6 * icon, 0, w / 3, h), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Carrier"));
        paintSignal(p, QRectF(margin, iy, 1.3 * icon, icon), ink);
        return;
    }
    paintWifi(p, QRectF(right - 4.0 * icon, iy, 1.3 * icon, icon), ink);
    paintSignal(p, QRectF(right - 5.6 * icon, iy, 1.2 * icon, icon), ink);
}

} // namespace

bool isAndroid(const DeviceInfo& device)
{
    // Any other platform name gets the iPhone-like bar and font.
    return device.platformName == QLatin1String("Android");
}

QString systemFontFamily(const DeviceInfo& device)
{
    return installedFamily(isAndroid(device) ? QStringLiteral("DroidSans") : QStringLiteral("Helvetica"));
}

void paintDeviceFrame(QPainter& p, const DeviceInfo& d, bool statusBar, QTime time)
{
    const double s = Stage::contentScaleFor(d);
    // The helpers change pen, brush and font freely; the caller gets its painter back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (d.cornerRadiusPixels > 0 || d.sensorHousingWidthPixels > 0) {
        // What lies outside the screen's shape is the phone's black glass.
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, d.pixelWidth, d.pixelHeight));
        p.fillPath(outside.subtracted(screenShape(d, s)), Qt::black);
    }
    if (statusBar)
        paintStatusBar(p, d, s, time);
    if (d.sensorHousingWidthPixels > 0) {
        // The home indicator: 134 by 5 points, 8 above the bottom edge.
        const QRectF bar((d.pixelWidth - 134 * s) / 2, d.pixelHeight - 13 * s, 134 * s, 5 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    }
    p.restore();
}

int quarterTurns(const QString& orientation)
{
    if (orientation == QLatin1String("landscapeLeft"))
        return 1;
    if (orientation == QLatin1String("portraitUpsideDown"))
        return 2;
    if (orientation == QLatin1String("landscapeRight"))
        return 3;
    // Upright, and also any orientation not named above.
    return 0;
}

QImage turnedAsSeen(const QImage& portrait, const QString& orientation)
{
    const int turns = quarterTurns(orientation);
    // Positive angles turn clockwise, as y points down. An odd count swaps the sides: 1170 by 2532
    // becomes 2532 by 1170.
    return turns ? portrait.transformed(QTransform().rotate(90.0 * turns)) : portrait;
}

} // namespace platform
