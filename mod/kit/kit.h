#pragma once
// The interface kit: the display pieces every screen builds from (rank bars, small
// buttons, text links with their registry and dispatcher, the share sheet, loading
// indicators, the country grid, table rows and cells, domain labels, trend arrows and
// right-aligned texts). One instance per App. What an operation returns belongs to the
// caller, who places, inserts and removes it. Pieces that need nothing of the app have
// files of their own (rankbar.h, smallbutton.h, trendarrow.h, toucharea.h, shadowedtext.h,
// fillcheck.h, swipedelete.h, palette.h); Gui hands them the app's fonts and records. The
// link registry's records are in links.h, what the list pieces take in lists.h.
#include "mod/kit/links.h"
#include "mod/kit/lists.h"
#include "mod/kit/rankbar.h"
#include "mod/kit/smallbutton.h"
#include "platform/display/display.h"
#include "platform/core/hook.h"
#include "platform/input/scrollview.h"
#include "platform/core/value.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Runtime;
}

namespace mod {

struct Config;
struct Device;
struct Fonts;
struct Layout;
struct Settings;
class Data;

using platform::Value;

// What happened in the kit that modules above it act on: the taps of the link targets the
// kit cannot follow itself, and touches of its lists. mod/app/wiring.cpp subscribes.
struct GuiHooks {
    template <class Sig> using Hook = platform::Hook<Sig>;
    Hook<void()> bookmarksLinkTapped{"bookmarksLinkTapped"};
    Hook<void()> storeLinkTapped{"storeLinkTapped"};
    Hook<void()> rateLinkTapped{"rateLinkTapped"};
    // A domain of a list (target "direct..."): home shows it in its field, in single mode.
    Hook<void(const QString& domain)> domainLinkTapped{"domainLinkTapped"};
    Hook<void()> winnerLoserLinkTapped{"winnerLoserLinkTapped"};
    Hook<void()> privacyPolicyLinkTapped{"privacyPolicyLinkTapped"};
    Hook<void()> registerLinkTapped{"registerLinkTapped"}; // target "register", over the screen that shows
    Hook<void()> signUpLinkTapped{"signUpLinkTapped"};     // target "signup...", over home
    Hook<void()> loginLinkTapped{"loginLinkTapped"};
    Hook<void()> facebookLinkTapped{"facebookLinkTapped"};
    // The share sheet was asked for where the platform has none.
    Hook<void()> shareUnavailable{"shareUnavailable"};
    // A link that leaves the app (a social page, the share sheet, the web site) was followed:
    // what paused for the tap goes on.
    Hook<void()> leftForOutside{"leftForOutside"};
    // A touch on the kit's country list, which the page swipe of scrolling lists follows.
    Hook<void(const platform::TouchEvent&)> listTouched{"listTouched"};
};

class Gui {
public:
    Gui(platform::Runtime& runtime, Settings& settings, const Config& config, const Layout& layout,
        const Device& device, const Fonts& fonts, Data* data);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    GuiHooks hooks;

    // --- rank bars and buttons (mod/kit/rankbar.h, mod/kit/smallbutton.h)
    platform::Group* addRank(const Value& rank, const QString& kind = QStringLiteral("seo"));
    SmallButton addSmallButton(const QString& label, const QString& iconPath, platform::TouchHandler handler);

    // --- links
    platform::Group* addLink(double x, double y, const QString& text, const QString& target, const QString& page,
                             const LinkOptions& options = {});
    // With a tag: every link of that page; without: every link not tagged "home".
    void removeAllLinks(const std::optional<QString>& page = std::nullopt);
    void deselectAllLinks();
    // Opens a link target (empty: the maker's web site), then deselects every link.
    void openlink(const QString& target);
    void openlink(const Link& link) { openlink(link.url); }
    const std::vector<Link>& linkobj() const { return m_links; }
    // The system share sheet with the landing page, or the social page where there is none.
    void share();

    // --- lists, tables, flags, trends
    // A loading indicator at an empty text (nothing for a text with a value), or centred on
    // the screen without one. align: "right", "left" or centred; style 2: lines.
    platform::Sprite* loadingIndicator(platform::Text* text = nullptr, const QString& align = QString(), int style = 1);
    void addCountryList(platform::Group* parent, platform::Group* container,
                        std::function<void(const QString& code)> onPick);
    void addRow(int row, double y, platform::Group* group);
    platform::Image* addHeader();
    platform::Group* addDomains(double y);
    platform::Group* addDomain(const QString& domain, double y);
    // The call's trend arrow (mod/kit/trendarrow.h), 6 points higher on a tall screen.
    platform::Group* addTrend(const QString& call, double x, double y, platform::Group* parent,
                              bool secondDomain = false, bool small = false);
    // A text whose right edge lies at x.
    platform::Text* newRightAlignedText(const RightAlignedText& args);
    platform::Text* newTableText(const QString& text, double x, double y);

    // The two loading sheets, made once.
    const platform::ImageSheet& sheet_loading() const { return m_sheetLoading; }
    const platform::ImageSheet& sheet_loading3() const { return m_sheetLoading3; }

private:
    // Width of a text set at eight times its size, divided by eight.
    static QSizeF measure(const QString& text, const QString& font, double size);
    platform::Group* domainLabels(const std::vector<std::pair<QString, double>>& domains);
    void openUrl(const QString& url);

    platform::Runtime& m_rt;
    Settings& m_settings;
    const Config& m_config;
    const Layout& m_layout;
    const Device& m_device;
    const Fonts& m_fonts;
    Data* m_data;
    std::vector<Link> m_links;
    platform::ImageSheet m_sheetLoading;
    platform::ImageSheet m_sheetLoading3;
};

} // namespace mod
