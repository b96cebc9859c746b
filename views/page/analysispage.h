#pragma once
// What the analysis pages share: reading figures from the call records, waiting for the
// page record, the scene events that cooperate with the shell's page state, the engraved
// headings, the overview and comparison arrangements and the list page's frame (ListPage
// draws the tables into it).
//
// A page derives from AnalysisPage and fills in build() (and fill() where it waits for its
// own page record):
//
//     class links1 : public AnalysisPage {
//     public:
//         explicit links1(mod::App& app)
//             : AnalysisPage(app, {"links1", PageKind::Overview, false, "links1"}) {}
//     protected:
//         void build() override { ... texts read through get() ... }
//         void fill() override { ... replace the waiting texts ... }
//     };
//
// Figures are read when drawn and never refreshed: a filled screen stays as it is until
// the next analysis discards it.
#include "mod/data/pages.h"
#include "platform/core/timerset.h"
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "platform/input/scrollview.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

namespace mod {
class App;
class Data;
class Gui;
class Shell;
struct Layout;
struct Settings;
struct Device;
} // namespace mod

namespace views {

enum class PageKind { Overview, List };

struct PageTraits {
    QString page; // "seo1" .. "links3"
    PageKind kind = PageKind::Overview;
    bool comparison = false; // the screen of views/comparison
    QString record;          // the page record the screen loads itself; empty: none
};

class AnalysisPage : public platform::Scene {
public:
    AnalysisPage(mod::App& app, PageTraits traits);
    ~AnalysisPage() override;

    const QString& page() const { return m_traits.page; }
    mod::Page pageId() const { return mod::analysisPage(m_traits.page)->page; }
    bool comparison() const { return m_traits.comparison; }
    PageKind kind() const { return m_traits.kind; }
    // True once the page's content is complete (fill() ran, or there is nothing to wait for).
    bool filled() const { return m_filled; }

    // Scene events. Subclasses that override one call the base first.
    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

protected:
    // Builds the display tree into view(); runs inside create before the fill check.
    virtual void build() = 0;
    // Runs once when the page record is loaded or has failed; list pages build their lists
    // here. Not called for pages without a record of their own.
    virtual void fill() { }

    mod::App& app() const { return m_app; }
    mod::Shell& shell() const;
    mod::Data& data() const;
    mod::Gui& gui() const;
    const mod::Layout& layout() const;
    const mod::Settings& settings() const;
    const mod::Device& device() const;
    QString defaultFont() const;
    bool tall() const; // the tall screen of the layout record

    // --- reading the call records; second: the comparison clone (the second domain)
    QString get(const QString& call, const QString& format = QString(), bool second = false) const;
    QString extraValue(const QString& call, int row, const QString& key, const QString& fallback = QStringLiteral("-"),
                       bool second = false) const;
    int rowCount(const QString& call, bool second = false) const;

    // Runs the fill check now and every 500 ms until the page record is loaded or failed,
    // then fill() and the removal of the loading indicators. create() starts it for pages
    // with a record; a subclass need not call it.
    void fillCheck();
    // Marks the page built (its screen stays when the user moves on).
    void markBuilt();
    // The screen's timer set: cancelled when the page hides or goes.
    platform::TimerSet& timers() { return m_timers; }

    // --- loading indicators, removed when the page is filled (a list page has its own
    // from create on)
    void keepIndicator(platform::Sprite* indicator);
    void removeIndicators();

    // --- texts
    // A heading in "BebasNeue", drawn twice for the engraved look; centred on (x, y).
    platform::Group* engraved(const QString& text, double size, double x, double y, platform::Group* parent);
    // A white headline figure in the display font, centred on (x, y).
    platform::Text* figure(const QString& text, double size, double x, double y, platform::Group* parent);
    // Moves an object up by points, on a tall screen only.
    void liftOnTall(platform::DisplayObject* obj, double points);

    // --- overview pages
    // One lower line (label and value) at index 0..2 of the lower group: single layout with
    // the label left and the value right; comparison with the label centred and the two
    // domains' values left and right. Returns its texts (value2 null in the single layout).
    struct LowerTexts {
        platform::Text* label;
        platform::Text* value;
        platform::Text* value2;
    };
    LowerTexts lowerLine(platform::Group* lower, int index, const QString& label, const QString& value,
                         const QString& value2 = QString());
    double lowerLineY(int index) const;
    // Picture at the top and the domains row of a comparison overview; returns the y under
    // the domains row.
    double comparisonTop(platform::Group* upper, const QString& picture);
    // Centre of the left (first domain) or right (second domain) column.
    static double columnX(bool second);
    // The divider between the two columns, from y down.
    platform::Image* columnDivider(platform::Group* upper, double y);
    // The two-block layout (first mode, with the divider); a comparison lifts the upper
    // group afterwards.
    void arrangeOverview(platform::Group* upper, platform::Group* lower);

    // --- list pages
    // The gradient behind the list, from create on.
    void listBackground();
    // The scroll view over the content area and the content group it will hold.
    platform::Group* listContent();
    platform::ScrollView* scroller() const { return m_scroller; }
    // A section title centred at y; returns the y of its column headings (53 below).
    double sectionTitle(platform::Group* content, const QString& title, double y);
    // Puts the content into the scroll view, sets the scroll height, removes the indicators
    // and marks the page built.
    void finishList(platform::Group* content, double height);

    static constexpr double HeadingsBelowTitle = 53;

private:
    mod::App& m_app;
    PageTraits m_traits;
    // At most one fill check pending; cancelled when the page hides or goes.
    platform::TimerSet m_timers;
    std::vector<QPointer<platform::Sprite>> m_indicators;
    QPointer<platform::ScrollView> m_scroller;
    QPointer<platform::Rect> m_gradient;
    bool m_filled = false;
};

} // namespace views
