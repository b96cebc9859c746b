/*
 * Draws the tab bar icons, each in a normal and a pressed state, and one small flag per country
 * code. Both take their shapes from SVG files outside the data folder and add shading in code.
 * When a source file is unusable the problem is reported through the writer and an image is still
 * drawn, so one missing icon or flag does not stop the run.
 */
#include "art.h"
#include "style.h"

#include <QFile>
#include <QSvgRenderer>

using namespace style;

namespace {

// The country codes the app offers; each gets a flag.
const char* const Countries[] = {"US", "GB", "DE", "FR", "AR", "AT", "AU", "BE", "BR", "CA", "CH", "DK", "ES", "FI",
                                 "HK", "IN", "IT", "JP", "MX", "NL", "SG", "NO", "PL", "RU", "SE", "TR", "ZA"};

void tab(QPainter& p, AssetWriter& w, const QString& iconName, const QString& word, bool down)
{
    const QColor c = down ? Qt::white : ink;
    if (down)
        glow(p, QPointF(40, 18), 22, 14, QColor(0, 234, 255, 70));
    const QRectF box(27, 5, 26, 26);
    // This dark copy, one point lower, is the shadow and must come before the coloured icon. Its
    // result is ignored because the next call reads the same file and reports the failure.
    icon(p, tablerIcon(w, iconName), box.translated(0, 1), QColor(0, 10, 16, 140), 1.8);
    if (!icon(p, tablerIcon(w, iconName), box, down ? cyan : c, 1.8))
        w.fail(QStringLiteral("icon %1 missing").arg(iconName));
    QFont f = bebas(15);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    engraved(p, QRectF(0, 31, 80, 16), f, word, c);
}

void flag(QPainter& p, AssetWriter& w, const QString& code)
{
    const QRectF r(0, 0, 24, 16);
    QFile f(w.nodeModules() + QStringLiteral("/flag-icons/flags/4x3/") + code.toLower() + QStringLiteral(".svg"));
    // A file that cannot be opened yields empty data, which the renderer rejects, so missing and
    // malformed files both take the fallback below.
    QSvgRenderer svg(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    if (!svg.isValid()) {
        // Without the package the list still reads: a neutral plate with the code.
        w.fail(QStringLiteral("flag %1 missing").arg(code));
        verticalGradient(p, r, QColor(60, 110, 140), QColor(30, 70, 95));
        p.setFont(sans(7, true));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, code);
        return;
    }
    // The 4:3 artwork fills the 3:2 plate; a sliver is cut at top and bottom, where flags
    // carry stripes rather than emblems.
    p.save();
    p.setClipRect(r);
    // At 24 points wide, 4:3 artwork is 18 high. Starting at -1 puts one point above and one below
    // the 16 point plate, and the clip removes both.
    svg.render(&p, QRectF(0, -1, 24, 18));
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 70), 0.5));
    p.setBrush(Qt::NoBrush);
    // Half the 0.5 pen width is 0.25, so this inset keeps the whole outline inside the image.
    p.drawRect(r.adjusted(0.25, 0.25, -0.25, -0.25));
    QLinearGradient sheen(r.topLeft(), r.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 25));
    p.fillRect(r, sheen);
}

} // namespace

void drawTabsAndFlags(AssetWriter& w)
{
    // The first name gives both the file name and the caption, the second picks the icon: "seo"
    // becomes icons/seo.png with the word SEO and the search icon.
    const std::pair<const char*, const char*> tabs[] = {{"home", "home"}, {"seo", "search"}, {"links", "link"}};
    for (const auto& [name, iconName] : tabs) {
        const QString n = QString::fromLatin1(name);
        const QString word = n.toUpper();
        for (bool down : {false, true})
            w.image(QStringLiteral("icons/%1%2.png").arg(n, down ? QStringLiteral("-down") : QString()), QSizeF(80, 50),
                    [&w, iconName = QString::fromLatin1(iconName), word, down](QPainter& p) {
                        tab(p, w, iconName, word, down);
                    });
    }
    for (const char* code : Countries) {
        const QString c = QString::fromLatin1(code);
        w.image(QStringLiteral("flags/%1.png").arg(c), QSizeF(24, 16), [&w, c](QPainter& p) { flag(p, w, c); });
    }
}
