#pragma once
// The device predicates that layout code asks everywhere, and the font table. They are pure
// functions of what the platform reports, so they can be checked without a window.
#include "platform/services/device.h"
#include "platform/scene/stage.h"

#include <QString>

namespace mod {

bool simulator(const platform::DeviceInfo& d);
bool iphone(const platform::DeviceInfo& d);
bool android(const platform::DeviceInfo& d);
bool iphone3(const platform::DeviceInfo& d);
bool iphone4(const platform::DeviceInfo& d);
bool iphone5(const platform::DeviceInfo& d);
bool iphoneX(const platform::DeviceInfo& d);
bool iOS7(const platform::DeviceInfo& d);
bool androidRatio(const platform::DeviceInfo& d);
bool xxhdpi(const platform::DeviceInfo& d);

// All predicates of one device, worked out once at start-up.
struct Device {
    bool simulator = false;
    bool iphone = false;
    bool android = false;
    bool iphone3 = false;
    bool iphone4 = false;
    bool iphone5 = false;
    bool iphoneX = false;
    bool iOS7 = false;
    bool androidRatio = false;
    bool xxhdpi = false;

    static Device from(const platform::DeviceInfo& d);
    // iPhone 5 class or a tall Android screen, but never an iPhone 3 or 4 class device.
    bool tallScreen() const;
};

// Height of the top status bar in content points.
inline double statusBarHeight(const platform::Stage& stage)
{
    return stage.statusBarHeight();
}

// The font table: the face of all body text.
struct Fonts {
    QString defaultFont; // "Arial", or "DroidSans" on Android

    static Fonts forDevice(const Device& d);
};

} // namespace mod
