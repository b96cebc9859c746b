#pragma once
// The overlay `winnerloser`: the week's ten biggest winners and losers of SEO visibility in
// one country, each host a link into the home input, and a country grid that switches the
// lists and the application's country. The page record is fixed, so a second visit in the
// same country shows the stored lists at once.
#include "platform/display/display.h"
#include "platform/scene/scene.h"
#include "platform/input/scrollview.h"
#include "platform/core/timerset.h"
#include "platform/scene/tween.h"
#include "views/page/listtable.h"

#include <QPointer>

namespace mod {
class App;
}

namespace views {

// The column table of one of the two lists (the call `Winner` or `Loser`).
const ListSection& winnerLoserSection(bool winners);
// The outer width of a row's change bar: 0.6 points per percent of the first row's change;
// 0 means no bar.
double changeBarWidth(const platform::Value& percent);

class WinnerLoser : public platform::Scene {
public:
    static constexpr double SlideMs = 600;
    static constexpr double GridOutMs = 800;
    static constexpr double ListsTop = 73;

    explicit WinnerLoser(mod::App& app);
    ~WinnerLoser() override;

    void create(const platform::SceneParams& params) override;
    void showWill(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void hideWill() override;
    void destroy() override;
    bool goBack() override;

    // The country button: opens the grid, or closes it (closeGrid).
    void countryButton();
    void closeGrid();
    void chooseCountry(const QString& code);
    // The back arrow: closes the overlay, also with the grid open.
    void close();

    // --- what tests and the dump reach
    bool listsShown() const { return m_buttonActive; }
    bool gridOpen() const { return m_gridOpen; }
    platform::ScrollView* scroller() const { return m_scroller; }
    platform::Group* lists() const { return m_lists; }
    platform::Group* grid() const { return m_grid; }
    platform::Group* countryGroup() const { return m_button; }
    platform::Sprite* indicator() const { return m_indicator; }

private:
    void buildPanel();
    void buildCountryButton(platform::Group* parent);
    void showCountry();
    void buildGrid();
    void startLoading();
    void fill();
    double drawList(bool winners, double top);

    mod::App& m_app;
    platform::Tweens& m_tweens;
    platform::TimerSet m_timers;
    QPointer<platform::ScrollView> m_scroller;
    QPointer<platform::Group> m_panel;
    QPointer<platform::Rect> m_panelBg;
    QPointer<platform::Group> m_lists;
    QPointer<platform::Group> m_button;
    QPointer<platform::Image> m_flag;
    QPointer<platform::Text> m_code;
    QPointer<platform::Rect> m_countryArea;
    QPointer<platform::Group> m_grid;     // the catcher and the kit's country list
    QPointer<platform::Group> m_gridList; // the kit's container
    QPointer<platform::Sprite> m_indicator;
    bool m_buttonActive = false;
    bool m_gridOpen = false;
};

} // namespace views
