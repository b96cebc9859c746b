/*
 * Checks how a reported device is turned into the predicates and the default font that the app
 * branches on. The rows build a DeviceInfo by hand or take a named profile, pass it through
 * Device::from and compare the names of all the predicates that hold as one string. A predicate
 * that wrongly holds therefore fails a row just as a missing one does.
 */
#include "mod/app/device_predicates.h"

#include <gtest/gtest.h>

using mod::Device;
using platform::DeviceInfo;

namespace {

// The defaults describe a real device with no architecture and no density name, so a row spells
// these out only where they matter. The text is read as Latin-1.
DeviceInfo info(const char* platformName, const char* version, int w, int h, const char* arch = "",
                const char* density = "", const char* env = "device")
{
    DeviceInfo d;
    d.platformName = QString::fromLatin1(platformName);
    d.platformVersion = QString::fromLatin1(version);
    d.pixelWidth = w;
    d.pixelHeight = h;
    d.architecture = QString::fromLatin1(arch);
    d.densityName = QString::fromLatin1(density);
    d.environment = QString::fromLatin1(env);
    return d;
}

// The predicates that hold, by name, so a failing row says what differs.
QString holding(const Device& d)
{
    QStringList out;
    // The names come out in the order of this table, and the expected strings must list them in
    // the same order. A new predicate added here changes the result of every row in which it
    // holds.
    const std::pair<bool, const char*> all[] = {
        {d.simulator, "simulator"},       {d.iphone, "iphone"},   {d.android, "android"},   {d.iphone3, "iphone3"},
        {d.iphone4, "iphone4"},           {d.iphone5, "iphone5"}, {d.iphoneX, "iphoneX"},   {d.iOS7, "iOS7"},
        {d.androidRatio, "androidRatio"}, {d.xxhdpi, "xxhdpi"},   {d.tallScreen(), "tall"},
    };
    for (const auto& [on, name] : all)
        if (on)
            out << QString::fromLatin1(name);
    return out.join(QLatin1Char(' '));
}

} // namespace

// The rows sit on both sides of the limits. A height of 800 to a width of 480 is about 1.67 and
// not tall, while 1700 to 1000 is 1.7 and is. An iPhone10,6 reporting 750 x 1334 is an iPhone X by
// its architecture alone, and xxxhdpi counts as xxhdpi too.
TEST(DevicePredicates, FollowTheReportedDevice)
{
    struct Case {
        DeviceInfo device;
        const char* holds;
        const char* font;
    } cases[] = {
        {info("iPhone OS", "7.1.2", 640, 1136, "iPhone5,2"), "iphone iphone5 iOS7 androidRatio tall", "Arial"},
        {info("iPhone OS", "6.1.4", 640, 960), "iphone iphone4", "Arial"},
        {info("iPhone OS", "6.1.4", 320, 480, "", "", "simulator"), "simulator iphone iphone3", "Arial"},
        {info("iPhone OS", "10", 750, 1334), "iphone iOS7 androidRatio tall", "Arial"},
        {info("iPhone OS", "7", 640, 1136), "iphone iphone5 iOS7 androidRatio tall", "Arial"},
        // A version that does not read as a number gives no number, so no iOS 7.
        {info("iPhone OS", "beta", 640, 1136), "iphone iphone5 androidRatio tall", "Arial"},
        {info("iPhone OS", "11.2", 750, 1334, "iPhone10,6"), "iphone iphoneX iOS7 androidRatio tall", "Arial"},
        {info("iPhone OS", "11.2", 1125, 2436, "iPhone10,3"), "iphone iphoneX iOS7 androidRatio tall", "Arial"},
        // The iPhone X size and the tall ratio hold on any platform; iOS 7 never on Android.
        {info("Android", "7.1.2", 1125, 2436), "android iphoneX androidRatio tall", "DroidSans"},
        {info("Android", "5.0.1", 1080, 1920, "", "xxhdpi"), "android androidRatio xxhdpi tall", "DroidSans"},
        {info("Android", "5.0.1", 1440, 2560, "", "xxxhdpi"), "android androidRatio xxhdpi tall", "DroidSans"},
        {info("Android", "4.4.2", 480, 800, "", "hdpi"), "android", "DroidSans"},
        {info("Android", "4.4.2", 1000, 1700, "", "xhdpi"), "android androidRatio tall", "DroidSans"},
        // An Android screen of iPhone 4 size is no iPhone 4.
        {info("Android", "4.4.2", 640, 960), "android", "DroidSans"},
        {info("Windows", "8", 1000, 1780), "androidRatio tall", "Arial"},
    };
    for (const auto& c : cases) {
        const Device d = Device::from(c.device);
        // Several rows share a platform and version, so the trace adds the pixel size to tell them
        // apart.
        SCOPED_TRACE(c.device.platformName.toStdString() + " " + c.device.platformVersion.toStdString() + " "
                     + std::to_string(c.device.pixelWidth) + "x" + std::to_string(c.device.pixelHeight));
        EXPECT_EQ(holding(d), QString::fromLatin1(c.holds));
        // The font depends on the platform: DroidSans in the Android rows, Arial in the others,
        // Windows included.
        EXPECT_EQ(mod::Fonts::forDevice(d).defaultFont, QString::fromLatin1(c.font));
    }
}

// The profiles take the same path as a real report, so a changed profile shows up here as a
// changed set of predicates. All of them are simulators.
TEST(DevicePredicates, KnownProfilesReadAsTheirDevices)
{
    struct Case {
        const char* profile;
        const char* holds;
    } cases[] = {
        {"iphone3", "simulator iphone iphone3"},
        {"iphone4", "simulator iphone iphone4 iOS7"},
        {"iphone5", "simulator iphone iphone5 iOS7 androidRatio tall"},
        {"iphonex", "simulator iphone iphoneX iOS7 androidRatio tall"},
        {"android-hdpi", "simulator android"},
        {"android-xxhdpi", "simulator android androidRatio xxhdpi tall"},
    };
    for (const auto& c : cases) {
        const auto profile = platform::deviceProfile(QString::fromLatin1(c.profile));
        // The lookup may give nothing for a name, and the result is dereferenced in the next line,
        // so this must stop the test.
        ASSERT_TRUE(profile) << c.profile;
        EXPECT_EQ(holding(Device::from(*profile)), QString::fromLatin1(c.holds)) << c.profile;
    }
}
