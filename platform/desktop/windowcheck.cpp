#include "platform/desktop/windowcheck.h"

#include "platform/core/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// The scene hands its changes to the view in a queued call, the view marks them in its
// window's backing store, and that paints and flushes them to the display server on the
// window's next update request, which the platform times. So the event loop runs for a
// while, with the app's clock held and without input or network, so nothing else changes.
void letWindowPaint(Clock& clock)
{
    clock.holdPump(true);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 40)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers, 10);
    QCoreApplication::sendPostedEvents();
}

QImage grabShown(QWidget& window)
{
    QScreen* screen = window.screen();
    if (!screen || !window.windowHandle())
        return {};
    return screen->grabWindow(window.winId(), 0, 0, window.width(), window.height()).toImage();
}

} // namespace

WindowComparison compareWindow(QWidget& window, Clock& clock)
{
    letWindowPaint(clock);
    WindowComparison c;
    c.shown = grabShown(window).convertToFormat(QImage::Format_RGB32);
    c.rendered = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    clock.holdPump(false);
    c.grabbed = !c.shown.isNull() && c.shown.size() == c.rendered.size();
    if (!c.grabbed)
        return c;
    c.difference = QImage(c.shown.size(), QImage::Format_RGB32);
    for (int y = 0; y < c.shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(c.shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(c.rendered.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(c.difference.scanLine(y));
        for (int x = 0; x < c.shown.width(); ++x) {
            const int dr = std::abs(qRed(a[x]) - qRed(b[x]));
            const int dg = std::abs(qGreen(a[x]) - qGreen(b[x]));
            const int db = std::abs(qBlue(a[x]) - qBlue(b[x]));
            d[x] = qRgb(dr, dg, db);
            c.differing += std::max({dr, dg, db}) > PixelTolerance;
        }
    }
    return c;
}

QString checkWindowAfterShot(QWidget& window, Clock& clock, const QString& shotFile)
{
    const WindowComparison c = compareWindow(window, clock);
    if (c.grabbed && c.differing <= DifferingPixelsAllowed)
        return {};
    const QFileInfo shot(shotFile);
    const QString stem = shot.dir().filePath(shot.completeBaseName());
    c.shown.save(stem + QStringLiteral("-window.png"));
    c.rendered.save(stem + QStringLiteral("-rendered.png"));
    if (!c.grabbed)
        return QStringLiteral("the window's pixels could not be read (%1 x %2)")
            .arg(c.shown.width())
            .arg(c.shown.height());
    c.difference.save(stem + QStringLiteral("-difference.png"));
    return QStringLiteral("the window differs from its full rendering in %1 pixels (%2-difference.png)")
        .arg(c.differing)
        .arg(stem);
}

} // namespace platform
