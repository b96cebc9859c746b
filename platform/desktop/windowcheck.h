#pragma once
// The window under test: what the simulator window holds on the screen, against a full
// rendering of the same state made offscreen. A partial repaint that leaves a region out
// shows as a difference there.
#include <QImage>
#include <QString>

class QWidget;

namespace platform {

class Clock;

struct WindowComparison {
    QImage shown;       // the window's pixels as the display server holds them
    QImage rendered;    // the window painted anew, all of it, into a picture
    QImage difference;  // black where they agree, the size of each channel's difference elsewhere
    long differing = 0; // pixels differing by more than PixelTolerance in a channel
    bool grabbed = false;
};

// Channel differences up to this are smoothing, not a fault; so is this many such pixels.
constexpr int PixelTolerance = 24;
constexpr long DifferingPixelsAllowed = 8;

// Lets the window paint what is pending, the app's clock held meanwhile, then compares.
WindowComparison compareWindow(QWidget& window, Clock& clock);

// After a script's shot: empty when the window agrees with its rendering; otherwise the
// reason, with SHOT-window.png, SHOT-rendered.png and SHOT-difference.png written beside
// the shot's file.
QString checkWindowAfterShot(QWidget& window, Clock& clock, const QString& shotFile);

} // namespace platform
