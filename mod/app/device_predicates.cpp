/*
 * Sorts a device into classes by the platform name, version, pixel size and density it reports.
 * The free functions each test the raw record, Device::from stores their answers as flags, and the
 * tall-screen test and the font choice work from those flags alone. The classes may overlap, so
 * several flags can be true for one device.
 */
#include "mod/app/device_predicates.h"

#include "mod/format/format.h"

namespace mod {

bool simulator(const platform::DeviceInfo& d)
{
    return d.environment == QLatin1String("simulator");
}

bool iphone(const platform::DeviceInfo& d)
{
    return d.platformName == QLatin1String("iPhone OS");
}

bool android(const platform::DeviceInfo& d)
{
    return d.platformName == QLatin1String("Android");
}

bool iphone3(const platform::DeviceInfo& d)
{
    return iphone(d) && d.pixelWidth == 320 && d.pixelHeight == 480;
}

bool iphone4(const platform::DeviceInfo& d)
{
    return iphone(d) && d.pixelWidth == 640 && d.pixelHeight == 960;
}

// Only the width is fixed: 640 x 1136 matches, while 640 x 960 belongs to iphone4.
bool iphone5(const platform::DeviceInfo& d)
{
    return iphone(d) && d.pixelWidth == 640 && d.pixelHeight > 960;
}

bool iphoneX(const platform::DeviceInfo& d)
{
    // The model identifiers name the device wherever the size test would miss it (zoomed
    // display modes); the size alone is trusted on any platform.
    return d.architecture.contains(QLatin1String("iPhone10,3")) || d.architecture.contains(QLatin1String("iPhone10,6"))
        || (d.pixelWidth == 1125 && d.pixelHeight == 2436);
}

bool iOS7(const platform::DeviceInfo& d)
{
    if (!iphone(d))
        return false;
    // A version that yields no number counts as older than 7.
    const auto v = format::versionNumber(platform::Value(d.platformVersion));
    return v && *v >= 7;
}

// 1080 x 1920 gives 1.78 and passes, 480 x 800 gives 1.67 and fails. The width test avoids a
// division by zero when no size is reported. The platform is not asked.
bool androidRatio(const platform::DeviceInfo& d)
{
    return d.pixelWidth > 0 && double(d.pixelHeight) / double(d.pixelWidth) >= 1.7;
}

bool xxhdpi(const platform::DeviceInfo& d)
{
    return d.densityName == QLatin1String("xxhdpi") || d.densityName == QLatin1String("xxxhdpi");
}

Device Device::from(const platform::DeviceInfo& d)
{
    Device out;
    // Inside Device the bare name would find the flag, not the function, hence the mod:: prefix.
    out.simulator = mod::simulator(d);
    out.iphone = mod::iphone(d);
    out.android = mod::android(d);
    out.iphone3 = mod::iphone3(d);
    out.iphone4 = mod::iphone4(d);
    out.iphone5 = mod::iphone5(d);
    out.iphoneX = mod::iphoneX(d);
    out.iOS7 = mod::iOS7(d);
    out.androidRatio = mod::androidRatio(d);
    out.xxhdpi = mod::xxhdpi(d);
    return out;
}

bool Device::tallScreen() const
{
    if (iphone3 || iphone4)
        return false;
    // As androidRatio does not ask the platform, an iPhone with 1125 x 2436 pixels (ratio 2.17)
    // counts as tall too.
    return iphone5 || androidRatio;
}

Fonts Fonts::forDevice(const Device& d)
{
    return Fonts{d.android ? QStringLiteral("DroidSans") : QStringLiteral("Arial")};
}

} // namespace mod
