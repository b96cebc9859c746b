#pragma once
// The interface kit: the display pieces every screen builds from (rank bars, small
// buttons, text links with their registry and dispatcher, the share sheet, loading
// indicators, the country grid, table rows and cells, domain labels, trend arrows and
// right-aligned texts). One instance per App. What an operation returns belongs to the
// caller, who places, inserts and removes it.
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

// What the kit reaches in modules and screens built after it; mod/app/wiring.cpp fills them.
struct GuiHooks {
    template <class Sig>
    using Hook = platform::Hook<Sig>;
    // `functions`
    Hook<void()> openStorePage{"openStorePage"};
    Hook<void()> rateApp{"rateApp"};
    Hook<void()> showWinnerLoser{"showWinnerLoser"};
    Hook<void(bool immediate)> showPrivacyPolicy{"showPrivacyPolicy"};
    Hook<void()> showSignUp{"showSignUp"};
    Hook<void()> showLogin{"showLogin"};
    Hook<void(bool hide)> checkForDefaultView{"checkForDefaultView"};
    Hook<void()> openFacebookPage{"openFacebookPage"};
    // the shell
    Hook<void(bool hideTextfields)> btnHome{"btnHome"};
    Hook<void(const QString& page)> page{"page"};
    Hook<void(const platform::TouchEvent&)> scrollView{"scrollView"}; // `listener.scrollView`
    // The text of the home screen's domain field `seo`.
    Hook<void(const QString& domain)> setHomeDomain{"setHomeDomain"};
    // The home carousel starts paging again, when it exists.
    Hook<void()> resumeCarousel{"resumeCarousel"};
};

// The small icon button of the home screen; its origin is the button's centre.
struct SmallButton {
    QPointer<platform::Group> bgroup;
    QPointer<platform::Group> bITgroup; // icon and text, only with an icon
    QPointer<platform::Image> bicon;
    QPointer<platform::Text> btext;
    QPointer<platform::Rect> brect; // the invisible 68 x 22 hit rectangle
    bool active = false;           // the owner's own state; the kit never reads it

    double x() const;
    double y() const;
    void setX(double value);
    void setY(double value);
    void insertInto(platform::Group* group);
    void setText(const QString& value);
    double width() const;
    double height() const;
    void setIcon(const QString& path);

private:
    friend class Gui;
    void layout();
};

// One entry of the link registry.
struct Link {
    QString page;
    QPointer<platform::Group> group;
    QPointer<platform::Image> linkimg;
    QPointer<platform::Text> obj;
    QPointer<platform::Rect> bg;        // the highlight while pressed
    QPointer<platform::Rect> underline;
    QString url;                        // the link target
    double bestWidth = 0;
};

struct LinkOptions {
    platform::Group* parent = nullptr; // given: the link goes there and nothing is returned
    double fontSize = 12;
    bool showIcon = true;
    std::function<void()> onTap = {};  // called by a tap instead of openlink
    platform::ScrollView* scroller = nullptr; // takes the touch over when the finger moves
};

enum class VAlign { Center, Top, Bottom };

struct RightAlignedText {
    QString text = QStringLiteral("-");
    std::optional<double> x = {}; // default: half the content width
    std::optional<double> y = {}; // default: half the content height
    QString font = QStringLiteral("Helvetica");
    double size = 14;
    double red = 1, green = 1, blue = 1; // 0..1; more counts as 1
    VAlign align = VAlign::Center;
    platform::Group* parent = nullptr;
};

class Gui {
public:
    Gui(platform::Runtime& runtime, Settings& settings, const Config& config, const Layout& layout,
        const Device& device, const Fonts& fonts, Data* data);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    GuiHooks hooks;

    // --- rank bars and buttons
    // Background, fill and glow of a rank; x at half the content width, y 0.
    platform::Group* addRank(const Value& rank, const QString& kind = QStringLiteral("seo"));
    SmallButton addSmallButton(const QString& label, const QString& iconPath,
                               platform::TouchHandler handler);

    // --- links
    platform::Group* addLink(double x, double y, const QString& text, const QString& target,
                             const QString& page, const LinkOptions& options = {});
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
    platform::Sprite* loadingIndicator(platform::Text* text = nullptr, const QString& align = QString(),
                           int style = 1);
    void addCountryList(platform::Group* parent, platform::Group* container,
                        std::function<void(const QString& code)> onPick);
    void addRow(int row, double y, platform::Group* group);
    platform::Image* addHeader();
    platform::Group* addDomains(double y);
    platform::Group* addDomain(const QString& domain, double y);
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
    void resumeCarousel();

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
