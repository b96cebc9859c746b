#pragma once
// The stage: the root of the display list, shown in a view that letterbox-scales the
// 320 x 480 content into the device's screen. Native controls (text fields) float above
// the view at the positions content points map to.
#include "platform/services/device.h"
#include "platform/display/display.h"

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>

class QGraphicsScene;
class QGraphicsView;
class QWidget;

namespace platform {

class Clock;
class TouchDispatcher;

class Stage {
public:
    static constexpr double ContentWidth = 320;
    static constexpr double ContentHeight = 480;

    // headless: no window is shown (Qt's offscreen platform still renders). With
    // QUILLON_PAINT_HEADLESS set in the environment, a headless stage paints the screen at
    // device pixels whenever it changed, as a phone's display would: memory and time measured
    // headless are then those of the painting path (scripts/peak_rss.sh).
    Stage(const DeviceInfo& device, Clock& clock, bool headless);
    // The content scale a stage for the device has.
    static double contentScaleFor(const DeviceInfo& device);
    ~Stage();

    Group* root() const;
    const DeviceInfo& device() const;
    Clock& clock() const;
    TouchDispatcher& touch() const;

    // Letterboxing, as the phone platform reports it: the content scale (device pixels per
    // content point), and the offsets of the visible screen's edges from the content area
    // (zero or negative: the visible area is larger than 320 x 480 on a tall screen).
    double contentScale() const;
    double screenOriginX() const;
    double screenOriginY() const;
    double actualContentWidth() const;  // visible width in content points
    double actualContentHeight() const; // visible height in content points
    bool useHdImages() const { return contentScale() >= 1.5; }

    // Status bar, in content points; hidden gives 0.
    void setStatusBarVisible(bool on);
    bool statusBarVisible() const;
    double statusBarHeight() const;

    // Orientation of the device ("portrait", "landscapeLeft", ...). Content stays portrait
    // unless a screen rotates its own groups.
    void setOrientation(const QString& o);
    QString orientation() const;

    // The widget native controls are children of, and the mapping of content to its pixels.
    QWidget* viewport() const;
    QRectF contentToViewport(const QRectF& content) const;
    // The mapping of scene coordinates to the window's pixels.
    QTransform sceneToDevice() const;
    // The item's mapping to the pixels of the current stage's window when that window will
    // paint it; the identity otherwise (headless, a screenshot may never come).
    static QTransform shownToDevice(const QGraphicsItem& item);
    // As shownToDevice, a headless stage that paints included.
    static QTransform paintedToDevice(const QGraphicsItem& item);
    // Starts reading, and scaling, on worker threads the pictures the window's next paint
    // shows, as that paint would (Image::readShownAhead); for a first frame that is still
    // to come while the main thread has other work first, or for a scene about to slide in.
    // Only where the stage paints; unscaled, the pictures are only decoded.
    void readShownAhead(bool scaled = true) const;
    // Whether scenes are sliding or fading on it: a frame then need not wait for a picture
    // still being read for the scene arriving, which shows at its edge first and is drawn in
    // a later frame of the move.
    void setScenesMoving(bool moving);
    bool scenesMoving() const;

    // The full device screen at device resolution.
    QImage grab() const;
    bool shot(const QString& pngFile) const;

    // The folder image paths are resolved against (the build's data/ lives under it).
    static void setDataRoot(const QString& dir);
    static QString dataRoot();

    // The stage made last and still alive; display objects read the content scale and the
    // clock through it.
    static Stage* current();

    // Hardware keys of the window ("back" as it comes up, "menu" as it goes down; in the
    // simulator "b" and "m" map to those); the Runtime hands them to SystemEvents.
    void setKeyHandler(std::function<void(const QString& key)> fn);
    void sendKey(const QString& key) const;

    // The pixels of the window per device pixel (1 headless; smaller in the simulator).
    double windowScale() const;

    QGraphicsScene* graphicsScene() const;
    QGraphicsView* view() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
