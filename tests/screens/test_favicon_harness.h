#pragma once
// Site icon tests: icons of any size as the transport would save them, an analysis taken to
// its first page, and what the header shows of each slot.
#include "mod/shell/siteicons.h"
#include "mod/flow/analysisstart.h"
#include "screens/test_home_harness.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>

namespace favicon_test {

using mod::Favicons;

inline QString tmpFile(const HomeHarness& h, const QString& name)
{
    return QDir(h.app.runtime.temporaryDir).filePath(name);
}

inline QByteArray pngOfSide(int side)
{
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Answers the latest open icon download for a slot: the bytes go into its file, as the
// transport would write them; without bytes the download fails.
inline void answerIcon(HomeHarness& h, int slot, const std::optional<QByteArray>& bytes)
{
    const auto& downloads = h.shell.http.downloads();
    for (size_t i = downloads.size(); i-- > 0;) {
        if (downloads[i].finished || QFileInfo(downloads[i].path).fileName() != Favicons::downloadName(slot))
            continue;
        if (bytes) {
            QFile f(downloads[i].path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*bytes);
        }
        h.shell.http.finishDownload(i, bytes.has_value());
        return;
    }
    FAIL() << "no open download for slot " << slot;
}

inline void start(HomeHarness& h, const QString& one, const std::optional<QString>& two = std::nullopt)
{
    h.step(1000);
    mod::flow::startAnalysis(h.app, one, two);
}

// Answers the analysis and lets the first page slide in.
inline void toFirstPage(HomeHarness& h)
{
    h.answerAnalysis();
    ASSERT_TRUE(
        h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 4000));
    h.step(1000);
}

inline platform::Image* icon(const HomeHarness& h, int slot)
{
    return h.app.favicons->image(slot);
}

inline bool shownFaint(platform::Image* img)
{
    return img && img->isVisible() && std::abs(img->alpha() - Favicons::Faint) < 1e-9;
}

inline bool buttonShown(const HomeHarness& h, int slot)
{
    const mod::Shell::SiteIcon& b = h.ui().view().favicon[slot - 1];
    return b.group->isVisible() && b.frame->isVisible() && b.bg->isVisible();
}

// A tap on the middle of a site icon button.
inline void tapIcon(HomeHarness& h, int slot)
{
    const QPointF c = h.ui().view().favicon[slot - 1].frame->contentBounds().center();
    h.shell.tap(c.x(), c.y());
}

} // namespace favicon_test
