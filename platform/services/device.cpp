#include "platform/services/device.h"

namespace platform {

namespace {
struct Row {
    const char* name;
    const char* platform;
    const char* version;
    const char* arch;
    int w, h;
    const char* density;
    int statusBar;
    int landscapeSide = 0, landscapeBottom = 0;
    int corner = 0, housingWidth = 0, housingHeight = 0;
};
// Status bars: 20 points on iPhones (40/60 px at 2x/3x... the X has a taller one),
// 25 dp on Android.
const Row kRows[] = {
    {"iphone3", "iPhone OS", "6.1.4", "iPhone2,1", 320, 480, "", 20},
    {"iphone4", "iPhone OS", "7.1.2", "iPhone3,1", 640, 960, "", 40},
    {"iphone5", "iPhone OS", "7.1.2", "iPhone5,2", 640, 1136, "", 40},
    // The X in landscape: 44 points at either short side, 21 above the home indicator; its
    // corners are rounded by 39 points, its housing 209 by 30 points.
    {"iphonex", "iPhone OS", "11.2", "iPhone10,3", 1125, 2436, "", 132, 132, 63, 117, 627, 90},
    {"android-hdpi", "Android", "4.4.2", "armeabi-v7a", 480, 800, "hdpi", 38},
    {"android-xxhdpi", "Android", "5.0.1", "armeabi-v7a", 1080, 1920, "xxhdpi", 75},
};
} // namespace

std::optional<DeviceInfo> deviceProfile(const QString& name)
{
    for (const Row& r : kRows) {
        if (name == QLatin1String(r.name)) {
            DeviceInfo d;
            d.profile = QString::fromLatin1(r.name);
            d.platformName = QString::fromLatin1(r.platform);
            d.platformVersion = QString::fromLatin1(r.version);
            d.environment = QStringLiteral("simulator");
            d.architecture = QString::fromLatin1(r.arch);
            d.pixelWidth = r.w;
            d.pixelHeight = r.h;
            d.densityName = QString::fromLatin1(r.density);
            d.statusBarPixels = r.statusBar;
            d.landscapeSideInsetPixels = r.landscapeSide;
            d.landscapeBottomInsetPixels = r.landscapeBottom;
            d.cornerRadiusPixels = r.corner;
            d.sensorHousingWidthPixels = r.housingWidth;
            d.sensorHousingHeightPixels = r.housingHeight;
            return d;
        }
    }
    return std::nullopt;
}

QStringList deviceProfileNames()
{
    QStringList out;
    for (const Row& r : kRows)
        out << QString::fromLatin1(r.name);
    return out;
}

} // namespace platform
