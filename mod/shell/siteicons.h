#pragma once
// The site icons in the header: one slot per analysed domain (1 for the first, 2 for the
// second of a comparison). Each icon is downloaded from the icon service into the temporary
// folder, scaled to 33.6 points, masked into a rounded tile and drawn faintly behind its
// site icon button. On Android the masked icon is also saved as a picture, so that it can be
// put back after the app returns to the foreground. No icon gives the placeholder.
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <memory>

namespace platform {
class Group;
class Image;
} // namespace platform

namespace mod {

class App;
namespace share {
class LandscapeControl;
class Reports;
} // namespace share

class Favicons {
public:
    static constexpr int Slots = 2;
    static constexpr double IconPoints = 48 * 0.7; // every icon shows 33.6 points square
    static constexpr double CachedPoints = 33;     // a cached rendering put back
    static constexpr double Faint = 0.25;          // the icons' resting opacity
    static constexpr double ComparisonShift = 14;  // the icon group moves left for two domains
    static constexpr double FadeInMs = 400;
    static constexpr int MinimumSide = 16; // an icon smaller both ways gives the placeholder

    explicit Favicons(App& app);
    ~Favicons();
    Favicons(const Favicons&) = delete;
    Favicons& operator=(const Favicons&) = delete;

    // Removes the shown icons and downloads the domain's icon into the slot's file; when it
    // has arrived the slot's icon is built from it.
    void loadIcon(const QString& domain, int slot = 1);
    // Builds the slot's icon from what it holds, or from the placeholder, and places it.
    void setFavIcon(int slot);
    // On the first analysis page: the icons and buttons of the current mode fade in.
    void showFavIcon();
    // Both icons removed, both buttons hidden.
    void removeFavIcon();
    // After the full reset: the first domain's file and icon are gone.
    void clearFavIcon();
    // Back in the foreground on Android: both icons again from their saved renderings.
    void reloadCachedFavicons();
    // When the app ends: every file an icon may have left in the temporary folder.
    void deleteCachedFiles();

    // A touch on site icon 1 or 2: the favicon menu opens for that icon's domain, or closes
    // when it is open for that same icon.
    void btnFavicon(int index);
    // Adds "Share this page", "Share report (PDF)" and "Share lists (CSV)" to the favicon
    // menu (once, when the icons are made).
    void addShareEntry();
    // What makes the report and the lists.
    share::Reports& reports() const { return *m_reports; }

    // The icon of a slot (1 or 2), null when it has none.
    platform::Image* image(int slot) const;
    // The icon service's address for a domain.
    QUrl serviceUrl(const QString& domain) const;

    static QString downloadName(int slot); // "favicon.png", "favicon2.png"
    static QString cacheName(int slot);    // "favicon-cache.png", "favicon-cache2.png"
    static QStringList leftoverNames();    // the twelve names deleteCachedFiles removes

private:
    void dropImage(int slot);
    // The group in the slot's button that holds only its icon (what the Android cache shows).
    platform::Group* container(int slot);
    // The top-left corner of the slot's button in its own group.
    QPointF buttonCorner(int slot) const;
    void showButton(int slot, bool on);
    void adopt(int slot, platform::Image* image);
    // Both icons faint, the one the menu is open for (1 or 2, 0 none) at full strength.
    void highlight(int index);

    App& m_app;
    std::array<QPointer<platform::Image>, Slots> m_image;
    std::array<QPointer<platform::Group>, Slots> m_container;
    // A download belongs to the load that asked for it: a later load or a removal makes its
    // answer stale, so an icon of an earlier analysis never lands in the header.
    std::array<int, Slots> m_generation{};
    // Gone with this object, so a download that ends after the app does finds nobody.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // The landscape graph's way to "Share this page", where the header is hidden.
    std::unique_ptr<share::LandscapeControl> m_landscapeShare;
    std::unique_ptr<share::Reports> m_reports;
};

} // namespace mod
