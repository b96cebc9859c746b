#pragma once
// What the platform reports about the device. On the desktop (the simulator) a device
// profile picks these values; --environment device drops the simulator extras.
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

struct DeviceInfo {
    QString profile;         // the profile name it came from, e.g. "iphone5"
    QString platformName;    // "iPhone OS" or "Android"
    QString platformVersion; // e.g. "7.1.2"
    QString environment;     // "simulator" or "device"
    QString architecture;    // e.g. "iPhone5,2", "armeabi-v7a"
    int pixelWidth = 640;
    int pixelHeight = 1136;
    QString densityName; // Android display density ("hdpi", "xxhdpi"); empty on iPhone
    int statusBarPixels = 40;
    // With the phone turned sideways, the rounded corners, the sensor housing and the home
    // indicator cut into the screen: content kept this far (device pixels) from each short
    // side and from the long side at the bottom stays whole. Zero on a rectangular screen.
    int landscapeSideInsetPixels = 0;
    int landscapeBottomInsetPixels = 0;
    // The screen's shape, which the simulator draws over the app: the radius of its rounded
    // corners and the sensor housing cut into the top edge (device pixels; zero for none),
    // with a home indicator above the bottom edge where the housing is.
    int cornerRadiusPixels = 0;
    int sensorHousingWidthPixels = 0;
    int sensorHousingHeightPixels = 0;
};

// Known profiles: iphone3, iphone4, iphone5, iphonex, android-hdpi, android-xxhdpi.
std::optional<DeviceInfo> deviceProfile(const QString& name);
QStringList deviceProfileNames();

} // namespace platform
