#include "mod/shell/siteicons.h"
#include "mod/shell/report.h"

#include "mod/app/app.h"
#include "mod/shell/share.h"
#include "mod/shell/shell.h"
#include "mod/data/transport.h"
#include "platform/display/display.h"
#include "platform/scene/runtime.h"
#include "platform/services/storage.h"

#include <QFile>
#include <QFileInfo>

namespace mod {

using platform::Group;
using platform::Image;

namespace {

const QString kPlaceholder = QStringLiteral("data/img/favicon_na.png");
const QString kMask = QStringLiteral("data/img/favicon_mask_hd.png");
// Site icons are a few kilobytes (the largest the service sends, 256 x 256, some tens); a
// file over this is something else and no icon, and is not fetched to its end.
constexpr qint64 MaxIconBytes = 1024 * 1024;

} // namespace

Favicons::Favicons(App& app)
    : m_app(app)
    , m_reports(std::make_unique<share::Reports>(app))
{
    // The holders the header starts with become the slots' first (hidden) images.
    for (int slot = 1; slot <= Slots; ++slot)
        if (Image* holder = m_app.shell->m_view.favicon[slot - 1].holder)
            adopt(slot, holder);
    addShareEntry();
    m_landscapeShare = std::make_unique<share::LandscapeControl>(app);
}

Favicons::~Favicons() = default;

QString Favicons::downloadName(int slot)
{
    return slot == 2 ? QStringLiteral("favicon2.png") : QStringLiteral("favicon.png");
}

QString Favicons::cacheName(int slot)
{
    return slot == 2 ? QStringLiteral("favicon-cache2.png") : QStringLiteral("favicon-cache.png");
}

QStringList Favicons::leftoverNames()
{
    QStringList names;
    for (const QString& number : {QString(), QStringLiteral("2")}) {
        names << QStringLiteral("favicon-cache") + number + QStringLiteral(".png");
        for (const char* ext : {"jpg", "jpeg", "png", "ico", "gif"})
            names << QStringLiteral("favicon") + number + QLatin1Char('.') + QLatin1String(ext);
    }
    return names;
}

QUrl Favicons::serviceUrl(const QString& domain) const
{
    QString host = m_app.config.iconHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString url = host + QStringLiteral("/s2/favicons?domain=") + Transport::percentEncode(domain);
    return QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
}

Image* Favicons::image(int slot) const
{
    return slot >= 1 && slot <= Slots ? m_image[slot - 1].data() : nullptr;
}

Group* Favicons::container(int slot)
{
    QPointer<Group>& c = m_container[slot - 1];
    if (!c) {
        Group* button = m_app.shell->m_view.favicon[slot - 1].group;
        if (!button)
            return nullptr;
        c = new Group();
        // Above the button's background, under its frame.
        button->insert(1, c);
    }
    return c;
}

QPointF Favicons::buttonCorner(int slot) const
{
    const Image* frame = m_app.shell->m_view.favicon[slot - 1].frame;
    if (!frame)
        return {};
    return {frame->x() - frame->width() * frame->xScale() * frame->anchorX(),
            frame->y() - frame->height() * frame->yScale() * frame->anchorY()};
}

void Favicons::adopt(int slot, Image* image)
{
    if (Group* c = container(slot))
        c->insert(image);
    m_image[slot - 1] = image;
    m_app.shell->m_view.favicon[slot - 1].holder = image;
}

void Favicons::dropImage(int slot)
{
    if (Image* img = m_image[slot - 1]) {
        m_app.runtime.tweens->cancelAll(img);
        img->removeSelf();
    }
    m_image[slot - 1] = nullptr;
    m_app.shell->m_view.favicon[slot - 1].holder = nullptr;
}

void Favicons::showButton(int slot, bool on)
{
    Shell::SiteIcon& icon = m_app.shell->m_view.favicon[slot - 1];
    if (icon.group && on)
        icon.group->setVisible(true);
    for (Image* part : {icon.bg.data(), icon.frame.data()})
        if (part)
            part->setVisible(on);
}

void Favicons::loadIcon(const QString& domain, int slot)
{
    // The other slot's download (the first domain's, when the second is asked for) goes on.
    for (int other = 1; other <= Slots; ++other) {
        dropImage(other);
        showButton(other, false);
    }
    if (slot < 1 || slot > Slots)
        return;
    const QString path = m_app.storage->temporaryPath(downloadName(slot));
    if (path.isEmpty())
        return;
    const int generation = ++m_generation[slot - 1];
    std::weak_ptr<int> alive = m_alive;
    m_app.runtime.http.download(serviceUrl(domain), QFileInfo(path).absoluteFilePath(), MaxIconBytes,
                                [this, alive, slot, generation](bool ok, const QString& file) {
                                    if (alive.expired() || generation != m_generation[slot - 1])
                                        return;
                                    // Without a file the slot waits for showFavIcon's placeholder.
                                    if (!ok)
                                        return;
                                    dropImage(slot);
                                    adopt(slot, new Image(file));
                                    setFavIcon(slot);
                                });
}

void Favicons::setFavIcon(int slot)
{
    if (slot < 1 || slot > Slots)
        return;
    Image* img = m_image[slot - 1];
    // An answer that is no picture counts as no icon, like one too small to be read.
    if (img && (!img->isLoaded() || (img->width() < MinimumSide && img->height() < MinimumSide)))
        dropImage(slot);
    if (!m_image[slot - 1])
        adopt(slot, new Image(kPlaceholder, 36, 36));
    img = m_image[slot - 1];

    img->setAnchor(0, 0);
    img->setScale(48 / img->width() * 0.7, 48 / img->height() * 0.7);
    // Centred on its button (30.6 points): 1.5 points beyond it on every side. One and a half
    // points lower, the frame would cut off the bottom of every icon.
    const QPointF corner = buttonCorner(slot);
    img->setPosition(corner.x() - 1.5, corner.y() - 1.5);
    // The mask's picture holds two pixels per point (its "_hd" name), so it is 40 points
    // across and lies over the whole icon at 0.4 per 16 icon points.
    if (img->setMask(kMask))
        img->setMaskScale(img->width() / 16 * 0.4, img->height() / 16 * 0.4);
    img->setAlpha(1);
    img->setVisible(true);

    // The container holds the icon alone, so the icon's own picture is the container's; drawn
    // as the root of the picture it shows even while the header hides it.
    if (m_app.device.android) {
        const QString cache = m_app.storage->temporaryPath(cacheName(slot));
        platform::renderToPng(img, cache, m_app.runtime.stage->contentScale());
    }

    img->setVisible(false);
    img->setAlpha(0);
    // The loading screen keeps the icons hidden; the first analysis page reveals them.
    if (m_app.shell->currentPage() != Page::Loading) {
        img->setVisible(true);
        img->setAlpha(Faint);
    }
}

void Favicons::showFavIcon()
{
    Shell& shell = *m_app.shell;
    const bool comparison = m_app.settings.comparison;
    if (Group* icons = shell.m_view.favicons) {
        icons->setVisible(true);
        icons->setPosition(shell.m_view.faviconsX - (comparison ? ComparisonShift : 0), shell.m_view.faviconsY);
    }
    for (int slot = 1; slot <= Slots; ++slot) {
        const bool shown = slot == 1 || comparison;
        if (!shown) {
            dropImage(slot);
            showButton(slot, false);
            if (Group* button = shell.m_view.favicon[slot - 1].group)
                button->setVisible(false);
            continue;
        }
        if (!m_image[slot - 1])
            setFavIcon(slot);
        Image* img = m_image[slot - 1];
        img->setVisible(true);
        platform::TweenParams fade;
        fade.time = FadeInMs;
        fade.alpha = Faint;
        m_app.runtime.tweens->cancelAll(img);
        m_app.runtime.tweens->to(img, fade);
        showButton(slot, true);
    }
}

void Favicons::removeFavIcon()
{
    // Removed for a rejected input: no download still under way may bring an icon back.
    for (int slot = 1; slot <= Slots; ++slot) {
        ++m_generation[slot - 1];
        dropImage(slot);
        showButton(slot, false);
    }
}

void Favicons::clearFavIcon()
{
    ++m_generation[0];
    const QString path = m_app.storage->temporaryPath(downloadName(1));
    if (!path.isEmpty())
        QFile::remove(path);
    dropImage(1);
}

void Favicons::reloadCachedFavicons()
{
    dropImage(1);
    dropImage(2);
    const int shown = m_app.settings.comparison ? 2 : 1;
    for (int slot = 1; slot <= shown; ++slot) {
        const QString cache = m_app.storage->temporaryPath(cacheName(slot));
        if (cache.isEmpty() || !QFileInfo::exists(cache))
            continue;
        auto* img = new Image(QFileInfo(cache).absoluteFilePath(), CachedPoints, CachedPoints);
        adopt(slot, img);
        // Centred on its button, where the icon it shows was.
        img->setAnchor(0.5, 0.5);
        const QPointF corner = buttonCorner(slot);
        const platform::Image* frame = m_app.shell->m_view.favicon[slot - 1].frame;
        img->setPosition(corner.x() + frame->width() * frame->xScale() / 2,
                         corner.y() + frame->height() * frame->yScale() / 2);
        img->setAlpha(Faint);
        img->setVisible(m_app.shell->currentPage() != Page::Loading);
    }
}

void Favicons::deleteCachedFiles()
{
    for (const QString& name : leftoverNames()) {
        const QString path = m_app.storage->temporaryPath(name);
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

} // namespace mod
