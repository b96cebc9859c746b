// The app's font names must land on the installed faces, not on whatever fontconfig
// guesses: a wrong face changes every text width the layouts are measured with.
#include "platform/display/fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
// Each test has an application object of its own, as the app's font set must come back with
// every new one.
struct Application {
    int argc = 1;
    char name[11] = "test_fonts";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};
} // namespace

TEST(Fonts, AppFamiliesResolveToInstalledFaces)
{
    const Application app;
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
        const QString asked = QString::fromLatin1(c.asked);
        // The texts ask for the installed family straight away; it must be the same face.
        EXPECT_EQ(platform::installedFamily(asked).toStdString(), c.expected);
        for (const QString& name : {asked, platform::installedFamily(asked)}) {
            QFont f(name);
            f.setPixelSize(20);
            EXPECT_EQ(QFontInfo(f).family().toStdString(), c.expected) << name.toStdString();
        }
    }
    EXPECT_EQ(platform::installedFamily(QStringLiteral("Courier")), QStringLiteral("Courier"));
}

// The app's faces cover Latin; a domain or an address in another script takes its glyphs
// from the fallback faces, never as empty boxes.
TEST(Fonts, OtherScriptsFallBackToFacesThatHaveTheirGlyphs)
{
    const Application app;
    platform::registerFonts();

    const QString texts[] = {QStringLiteral("пример"),        QStringLiteral("παράδειγμα"), QStringLiteral("דוגמה"),
                             QStringLiteral("مثال"),          QStringLiteral("उदाहरण"),     QStringLiteral("ตัวอย่าง"),
                             QStringLiteral("münchen-straße")};
    for (const char* name : {"BebasNeue", "Arial", "DroidSans"}) {
        const QString family = platform::installedFamily(QString::fromLatin1(name));
        QFont f(family);
        f.setPixelSize(20);
        for (const QString& text : texts) {
            QTextLayout layout(text, f);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                // Boxes come from a stand-in face without a font file, and so without tables.
                ASSERT_FALSE(run.rawFont().fontTable("cmap").isEmpty())
                    << family.toStdString() << " " << text.toStdString();
                for (quint32 index : run.glyphIndexes()) {
                    ++glyphs;
                    EXPECT_NE(index, 0u) << family.toStdString() << " " << text.toStdString() << " in "
                                         << run.rawFont().familyName().toStdString();
                }
            }
            EXPECT_GT(glyphs, 0) << family.toStdString() << " " << text.toStdString();
        }
    }
}
