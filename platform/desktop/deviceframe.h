#pragma once
// What the phone itself draws over the app's screen: the screen's rounded corners and its
// sensor housing, the home indicator, and the status bar with the time and the battery.
// Painted in device pixels of the portrait screen, from the device profile.
#include "platform/services/device.h"

#include <QImage>
#include <QTime>

class QPainter;

namespace platform {

// The status bar is drawn only when the app shows it.
void paintDeviceFrame(QPainter& p, const DeviceInfo& device, bool statusBar, QTime time);

// Quarter turns (clockwise) that bring the portrait screen to the way the user sees it in
// an orientation: the phone turned so, the screen turns the other way.
int quarterTurns(const QString& orientation);
// The portrait screen's picture as the user sees it in that orientation.
QImage turnedAsSeen(const QImage& portrait, const QString& orientation);

// The families of the phone's own texts (the status bar, alerts, sheets).
QString systemFontFamily(const DeviceInfo& device);
bool isAndroid(const DeviceInfo& device);

} // namespace platform
