/*
 * Composes two app screens from the generated image files, as a preview of how the pieces fit
 * together. A small helper class loads images and places them in a 320 by 480 point coordinate
 * system, and one function per screen lists what goes where, back to front. The entry point scales
 * the painter by two, so sharp variants land on the output at their own pixel size. Texts and
 * figures on the screens are fixed samples.
 */
#include "mockup.h"
#include "style.h"
#include "writer.h"

#include <QPainter>

using namespace style;

namespace {

// Drawing helper bound to one data folder and one painter. Coordinates are in points of whatever
// transform the caller has set on that painter.
class Screen {
public:
    Screen(const QString& dataDir, QPainter& p)
        : m_dir(dataDir)
        , m_p(p)
    {
    }

    // Tries the sharp variant first and falls back to the plain file. If neither loads the result
    // is a null image, which draws nothing in put.
    QImage load(const QString& rel) const
    {
        QImage hd(m_dir + QLatin1Char('/') + hdName(rel));
        return hd.isNull() ? QImage(m_dir + QLatin1Char('/') + rel) : hd;
    }
    // Draws an image at its point size (hd files are twice that), centred or from its corner.
    void put(const QString& rel, double x, double y, bool centred = false, double scale = 1, double opacity = 1)
    {
        const QImage img = load(rel);
        const bool hd = !QImage(m_dir + QLatin1Char('/') + hdName(rel)).isNull();
        // A 640 pixel wide sharp file counts as 320 points, the same as its 320 pixel plain
        // version, so positions do not depend on which one was found.
        const QSizeF s = QSizeF(img.size()) / (hd ? 2.0 : 1.0) * scale;
        const QPointF at = centred ? QPointF(x - s.width() / 2, y - s.height() / 2) : QPointF(x, y);
        m_p.setOpacity(opacity);
        m_p.drawImage(QRectF(at, s), img);
        // Later drawing expects full opacity, so it is set back here and not left to the caller.
        m_p.setOpacity(1);
    }
    // An image seen through a luminance mask slid sideways by dx points.
    void masked(const QString& rel, const QString& maskRel, double x, double y, double dx)
    {
        QImage img = load(rel).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage mask = load(maskRel).convertToFormat(QImage::Format_Grayscale8);
        // Pixels per point, assuming the image spans the full 320 point width: 2 for a 640 pixel
        // file. The mask is drawn at its own pixel size, so it must have the same resolution as
        // the image.
        const double k = img.width() / 320.0;
        QImage alphaMask(img.size(), QImage::Format_ARGB32_Premultiplied);
        // Starting transparent matters once the mask slides: the area it no longer covers stays at
        // zero alpha and hides the image there.
        alphaMask.fill(Qt::transparent);
        QPainter mp(&alphaMask);
        QImage a(mask.size(), QImage::Format_ARGB32_Premultiplied);
        for (int yy = 0; yy < mask.height(); ++yy)
            for (int xx = 0; xx < mask.width(); ++xx) {
                const int g = mask.constScanLine(yy)[xx];
                // The target format is premultiplied, so colour channels may not exceed alpha.
                // Using g for all four satisfies that and turns brightness into opacity.
                a.setPixel(xx, yy, qRgba(g, g, g, g));
            }
        mp.drawImage(QPointF(dx * k, 0), a);
        mp.end();
        QPainter ip(&img);
        // DestinationIn keeps the image's own colours and multiplies them by the mask's alpha:
        // white areas stay, black ones vanish, greys fade.
        ip.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        ip.drawImage(0, 0, alphaMask);
        ip.end();
        m_p.drawImage(QRectF(x, y, img.width() / k, img.height() / k), img);
    }
    void text(const QString& s, const QFont& f, const QColor& c, const QRectF& r, int align = Qt::AlignCenter)
    {
        m_p.setFont(f);
        m_p.setPen(c);
        m_p.drawText(r, align, s);
    }
    void tabBar(int selected)
    {
        // Painted in layers: a flat strip from 421, a one point line on its top edge, then the bar
        // itself from 430 down to 480.
        verticalGradient(m_p, QRectF(0, 421, 320, 59), strip, strip);
        m_p.fillRect(QRectF(0, 421, 320, 1), edge);
        verticalGradient(m_p, QRectF(0, 430, 320, 50), bar, barDeep);
        const char* names[] = {"home", "seo", "links"};
        for (int i = 0; i < 3; ++i) {
            // Centre of one third of the width: about 53.3, 160 and 266.7 for the three tabs.
            const double cx = i * 320 / 3.0 + 320 / 6.0;
            if (i == selected)
                verticalGradient(m_p, QRectF(i * 320 / 3.0, 430, 320 / 3.0, 50), QColor(2, 50, 67), QColor(2, 35, 35));
            put(QStringLiteral("icons/%1%2.png")
                    .arg(QLatin1String(names[i]), i == selected ? QStringLiteral("-down") : QString()),
                cx, 454, true, 1, i == selected ? 1 : 0.75);
        }
    }

private:
    QString m_dir;
    // Held by reference, so the painter must outlive this object.
    QPainter& m_p;
};

void home(Screen& s, QPainter& p)
{
    s.put(QStringLiteral("img/backgrounds/background.jpg"), 160, 240, true);
    const QImage sheet = s.load(QStringLiteral("img/sheets/logo3d.jpg"));
    // Cuts one 192 by 160 cell out of the sheet, at column 4 and row 6 counted from zero, so its
    // corner is at pixel (768, 960).
    const QImage frame = sheet.copy(QRect(4 * 192, 6 * 160, 192, 160));
    QImage lit = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Scaling to the frame's size lets the loop below read both images with the same coordinates.
    const QImage m = s.load(QStringLiteral("img/sheets/logo3dmask.png")).scaled(lit.size());
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            const int g = qGray(m.pixel(x, y));
            const QRgb c = lit.pixel(x, y);
            // Colours are multiplied by the mask value because the format is premultiplied. With g
            // = 128, a red of 200 becomes 100 and alpha 128.
            lit.setPixel(x, y, qRgba(qRed(c) * g / 255, qGreen(c) * g / 255, qBlue(c) * g / 255, g));
        }
    p.drawImage(QRectF(64, 32, 192, 160), lit);
    QFont title = bebas(29);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // The dark copy goes first and sits one point higher than the white text, which then covers
    // all but its upper edge.
    s.text(QStringLiteral("QUILLON"), title, QColor(0, 40, 70, 130), QRectF(0, 183, 320, 34));
    s.text(QStringLiteral("QUILLON"), title, Qt::white, QRectF(0, 184, 320, 34));
    s.put(QStringLiteral("img/logopoweredfinal.png"), 160, 220, true, 0.528);
    s.put(QStringLiteral("img/input_bg.png"), 160, 256, true);
    s.text(QStringLiteral("e.g. example.com"), sans(17), QColor(150, 160, 170), QRectF(30, 244, 184, 25),
           Qt::AlignLeft | Qt::AlignVCenter);
    s.put(QStringLiteral("img/input_go.png"), 306 - 8 - 25, 256, true);
    s.text(QStringLiteral("Bookmarks"), sans(12), ink, QRectF(0, 284, 100, 20), Qt::AlignRight | Qt::AlignVCenter);
    s.put(QStringLiteral("img/divisionshort.png"), 116, 294, true, 1, 0.2);
    s.put(QStringLiteral("img/divisionshort.png"), 204, 294, true, 1, 0.2);
    s.put(QStringLiteral("flags/US.png"), 141, 286);
    s.text(QStringLiteral("US"), sans(12), ink, QRectF(168, 284, 30, 20), Qt::AlignLeft | Qt::AlignVCenter);
    s.text(QStringLiteral("Comparison"), sans(12), ink, QRectF(220, 284, 100, 20), Qt::AlignLeft | Qt::AlignVCenter);
    s.put(QStringLiteral("img/pagedSV.png"), 0, 328);
    s.put(QStringLiteral("img/pagedSV/winners.png"), 40, 368, true);
    s.put(QStringLiteral("img/pagedSV/losers.png"), 280, 368, true);
    s.text(QStringLiteral("Check our Winners and Losers\nfrom last week"), sans(12), Qt::white,
           QRectF(0, 340, 320, 56));
    s.tabBar(0);
}

void seo1(Screen& s, QPainter& p)
{
    // A missing background picture draws nothing, so this gradient still gives the page its
    // colour.
    verticalGradient(p, QRectF(0, 0, 320, 480), bgTop, bgBottom);
    s.put(QStringLiteral("img/backgrounds/background.jpg"), 160, 240, true);
    s.put(QStringLiteral("img/header.png"), -30, 20);
    s.put(QStringLiteral("img/hdsh.png"), 0, 71);
    s.text(QStringLiteral("SEO 1/4"), bebas(20), Qt::white, QRectF(0, 20, 320, 26));
    s.text(QStringLiteral("quillon.example"), sans(11), ink, QRectF(0, 44, 320, 18));
    s.put(QStringLiteral("flags/US.png"), 215, 47, false, 0.8, 0.5);
    s.put(QStringLiteral("img/previous.png"), 20, 30);
    s.put(QStringLiteral("img/next.png"), 286, 30);
    s.put(QStringLiteral("img/info.png"), 251, 23, false, 0.8, 0.5);
    s.put(QStringLiteral("img/favicon_bg.png"), 30, 28, false, 0.85, 0.1);
    s.put(QStringLiteral("img/favicon_na.png"), 30, 28, false, 0.85);
    s.put(QStringLiteral("img/favicon.png"), 30, 28, false, 0.85, 0.6);
    s.text(QStringLiteral("SEO RANK"), bebas(22), QColor(0, 20, 30, 150), QRectF(0, 96, 320, 26));
    s.text(QStringLiteral("SEO RANK"), bebas(22), ink, QRectF(0, 95, 320, 26));
    s.text(QStringLiteral("1.482"), bebas(48), Qt::white, QRectF(0, 118, 320, 50));
    s.put(QStringLiteral("img/rank/bar_bg.png"), 0, 165);
    // Shows 115 of the fill's 251 points. The glow below must use the same offset: its mask centre
    // moves from 282 to 146, just short of the fill's end at 149.
    s.masked(QStringLiteral("img/rank/bar_seo.png"), QStringLiteral("img/rank/bar_mask.png"), 0, 165, -251 + 115);
    s.masked(QStringLiteral("img/rank/bar_seo_glow.png"), QStringLiteral("img/rank/bar_glow_mask.png"), 0, 165,
             -251 + 115);
    s.text(QStringLiteral("SEO VISIBILITY"), bebas(22), ink, QRectF(0, 224, 320, 26));
    s.text(QStringLiteral("12.345.678"), bebas(48), Qt::white, QRectF(0, 246, 320, 50));
    s.put(QStringLiteral("img/trendup.png"), 262, 256, false, 1, 0.5);
    s.text(QStringLiteral("4,2%"), bebas(16), Qt::white, QRectF(256, 276, 40, 18));
    s.put(QStringLiteral("img/division.png"), 0, 302);
    const char* rows[][2] = {{"Keywords", "48.112"}, {"Top 10 Keywords", "3.920"}, {"World Visibility", "14.003.556"}};
    // Rows start at 322, 352 and 382; the last ends at 406, clear of the tab bar at 421.
    for (int i = 0; i < 3; ++i) {
        s.text(QString::fromLatin1(rows[i][0]), sans(14), ink, QRectF(20, 322 + i * 30, 160, 24),
               Qt::AlignLeft | Qt::AlignVCenter);
        s.text(QString::fromLatin1(rows[i][1]), bebas(22), Qt::white, QRectF(150, 322 + i * 30, 150, 24),
               Qt::AlignRight | Qt::AlignVCenter);
    }
    s.tabBar(1);
}

} // namespace

QImage mockupScreens(const QString& dataDir)
{
    QImage out(2 * 640 + 40, 960 + 40, QImage::Format_RGB32);
    out.fill(QColor(20, 20, 24));
    QPainter p(&out);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    Screen s(dataDir, p);
    for (int i = 0; i < 2; ++i) {
        // Saving and restoring per screen keeps the translation, scale and clip of one from piling
        // up on the next.
        p.save();
        // Left edges fall at 20 and 680, which leaves 20 pixels between the two 640 pixel screens.
        p.translate(20 + i * 660, 20);
        p.scale(2, 2);
        // Set after the scaling, so the clip is in points and covers 640 by 960 pixels. It cuts
        // off art that runs past a screen's edge.
        p.setClipRect(QRectF(0, 0, 320, 480));
        if (i == 0)
            home(s, p);
        else
            seo1(s, p);
        p.restore();
    }
    return out;
}
