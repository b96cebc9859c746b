#pragma once
// A picture of the screen for sharing: drawn from the scene at the device's resolution,
// with the objects a user would not want in it (menus, the tab bar) left out. Native text
// fields are not part of it.
#include <QByteArray>
#include <QImage>
#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// The visible screen at device pixels, leaving out the given objects (null ones are
// skipped; their visibility is back as it was when this returns). quarterTurns turns the
// picture clockwise, so that content the screen shows sideways reads upright.
QImage snapshotScreen(const Stage& stage, const std::vector<DisplayObject*>& leaveOut, int quarterTurns = 0);

// The picture turned clockwise by quarterTurns quarters. Any thread.
QImage turnedClockwise(const QImage& image, int quarterTurns);

// The picture as PNG bytes; empty when it could not be encoded. Any thread.
QByteArray pngBytes(const QImage& image);

} // namespace platform
