/*
 * Builds an overview picture from the images in a data folder, with the mockup screens at the top
 * and captioned thumbnails in rows below. Images are collected and loaded first, then a layout
 * pass assigns each a rectangle, and only then is the sheet created, because its height depends on
 * the layout. The last pass paints at the stored positions.
 */
#include "contactsheet.h"
#include "mockup.h"
#include "style.h"
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

struct Item {
    QString name;
    QImage image;
};

std::vector<Item> collect(const QString& dataDir)
{
    QStringList files;
    QDirIterator it(dataDir, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dataDir).relativeFilePath(it.next());
    // Directory iteration has no fixed order; sorting keeps the sheet the same from run to run.
    files.sort();
    std::vector<Item> items;
    for (const QString& f : files) {
        // A twin "_hd" file stands in for its 1x original; lone "_hd" files show as they are.
        if (f.contains(QLatin1String("_hd."))) {
            QString base = f;
            base.replace(QLatin1String("_hd."), QLatin1String("."));
            if (files.contains(base))
                continue;
        }
        // The item keeps the 1x name as its caption even when its pixels come from the sharp twin.
        // Files that fail to decode are dropped, so later divisions by width and height never meet
        // zero.
        const QString hd = hdName(f);
        QImage img(dataDir + QLatin1Char('/') + (files.contains(hd) ? hd : f));
        if (!img.isNull())
            items.push_back({f, img});
    }
    return items;
}

} // namespace

bool writeContactSheet(const QString& dataDir, const QString& pngFile)
{
    const std::vector<Item> items = collect(dataDir);
    if (items.empty())
        return false;
    const int sheetW = 1600, maxW = 380, maxH = 260, label = 16, gap = 14;
    struct Placed {
        // Points into items, which is const and outlives this list, so the pointers stay valid.
        const Item* item;
        QRect r;
    };
    std::vector<Placed> placed;
    const QImage screens = mockupScreens(dataDir);
    int x = gap, y = screens.height() + 2 * gap, rowH = 0;
    for (const Item& it : items) {
        // The 1.0 stops small images from being enlarged. A 640 by 960 picture gets min(1, 0.594,
        // 0.271) and becomes 173 by 260.
        const double s = std::min({1.0, double(maxW) / it.image.width(), double(maxH) / it.image.height()});
        QSize sz(qMax(1, qRound(it.image.width() * s)), qMax(1, qRound(it.image.height() * s)));
        const int cellW = qMax(sz.width(), 120);
        if (x + cellW > sheetW - gap) {
            x = gap;
            y += rowH + label + gap;
            rowH = 0;
        }
        placed.push_back({&it, QRect(QPoint(x, y), sz)});
        x += cellW + gap;
        rowH = qMax(rowH, sz.height());
    }
    // The loop adds a row's height only when the next row starts, so the last row is added here.
    QImage sheet(sheetW, y + rowH + label + gap, QImage::Format_RGB32);
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    style::verticalGradient(p, QRectF(sheet.rect()), style::bgTop, style::bgBottom);
    p.drawImage(gap, gap, screens);
    p.setFont(style::sans(11));
    for (const Placed& pl : placed) {
        p.setPen(QColor(255, 255, 255, 30));
        p.setBrush(Qt::NoBrush);
        p.drawRect(pl.r.adjusted(-1, -1, 0, 0));
        p.drawImage(pl.r, pl.item->image);
        p.setPen(style::ink);
        p.drawText(QRect(pl.r.left(), pl.r.bottom() + 2, qMax(pl.r.width(), 120), label), Qt::AlignLeft | Qt::AlignTop,
                   pl.item->name);
    }
    p.end();
    return sheet.save(pngFile);
}
