// The app's font names must land on the installed faces, not on whatever fontconfig
// guesses: a wrong face changes every text width the layouts are measured with.
#include "platform/fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Fonts, AppFamiliesResolveToInstalledFaces)
{
    int argc = 1;
    char name[] = "test_fonts";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    platform::registerFonts();
    platform::registerFonts(); // a second call changes nothing

    const struct {
        const char* asked;
        const char* expected;
    } cases[] = {{"BebasNeue", "Bebas Neue"},
                 {"Arial", "Liberation Sans"},
                 {"Helvetica", "Liberation Sans"},
                 {"DroidSans", "Noto Sans"}};
    for (const auto& c : cases) {
        QFont f(QString::fromLatin1(c.asked));
        f.setPixelSize(20);
        EXPECT_EQ(QFontInfo(f).family().toStdString(), c.expected) << c.asked;
    }
}
