/*
 * Builds an overlay with two ranked lists, fills them from one page record, and slides a country
 * grid in over them. create() lays out the panel and the hidden grid, then startLoading() locks
 * the scroller and waits until fill() draws both lists and unlocks it. Choosing a country saves
 * it, drops the record and the drawn rows, and runs the same loading path again. m_buttonActive
 * gates the country button while a load runs, and m_gridOpen tells which group is on show. The
 * shell's current page must follow along, because fill() draws only while it is WinnerLoser.
 */
#include "views/lists/winnerloser.h"

#include "mod/app/app.h"
#include "mod/flow/homescreen.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/kit/kit.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "mod/kit/toucharea.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/palette.h"
#include "mod/kit/fillcheck.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"
#include "platform/services/accessibility.h"
#include "views/page/analysispage.h"
#include "views/page/listpage.h"
#include "views/overlays/overlay.h"

#include <cmath>

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
using C = ListColumn;
using P = ListPlace;

namespace {

const QString kPage = QStringLiteral("winnerloser");
const QString kFont = QStringLiteral("BebasNeue");
// Height of the header band; the arrow, its touch area and the country button are all centred on
// half of it, 26.
constexpr double kBand = 52;
constexpr double kFigureSize = 18; // the analysis lists' figures
constexpr double kCentreX = platform::Stage::ContentWidth / 2;

// One list's colours. The bar colour fills both rectangles of a change bar, and innerAlpha is the
// opacity of the inner one, laid over the outer's 0.2.
struct Tint {
    QColor bar;
    QColor text;
    double innerAlpha;
};

Tint tintOf(bool winners)
{
    if (winners)
        return {QColor(205, 246, 211), QColor(210, 255, 210), 0.4};
    return {QColor(243, 200, 200), QColor(255, 210, 210), 0.45};
}

QString flagOf(const QString& code)
{
    return QStringLiteral("data/flags/") + code + QStringLiteral(".png");
}

// The change bar under the difference, and the difference over it.
void drawDifference(const ListCellContext& c, bool winners)
{
    const Tint tint = tintOf(winners);
    const double width = changeBarWidth(c.field(QStringLiteral("percent")));
    const double top = c.top + (ListRowHeight - 21) / 2;
    // A width of 0 draws no bar, and one of 2 or less only the outer rectangle, because the inner
    // one is 2 narrower. A percent of 50 gives 30 and 28; a percent of 3 gives 1.8 and no inner
    // part.
    if (width > 0) {
        auto* outer = new platform::RoundedRect(width, 21, 2, c.group);
        outer->setAnchor(0, 0);
        outer->setPosition(c.x, top);
        outer->setFillColor(tint.bar);
        outer->setAlpha(0.2);
        if (width > 2) {
            auto* inner = new platform::RoundedRect(width - 2, 19, 1, c.group);
            inner->setAnchor(0, 0);
            inner->setPosition(c.x + 1, top + 1);
            inner->setFillColor(tint.bar);
            inner->setAlpha(tint.innerAlpha);
        }
    }
    auto* text
        = new platform::Text(cellText(c.column, c.value), kFont, kFigureSize, 0, platform::TextAlign::Left, c.group);
    text->setFillColor(tint.text);
    text->setAnchor(0, 0.5);
    text->setPosition(c.x + 4, c.top + ListRowHeight / 2);
}

// The two tables differ only in the call they read and in the tint of the change bar. `winners` is
// captured by value because the draw function lives on in the static tables after this call has
// returned.
ListSection section(bool winners)
{
    return {.call = winners ? QStringLiteral("Winner") : QStringLiteral("Loser"),
            .columns = {{.heading = QStringLiteral("Pos."),
                         .headingPlace = {22},
                         .key = QStringLiteral("position"),
                         .cellPlace = {36, P::Align::Centre},
                         .kind = C::Kind::Position},
                        {.heading = QStringLiteral("Host"),
                         .headingPlace = {55},
                         .key = QStringLiteral("host"),
                         .cellPlace = {57},
                         .shorten = C::Shorten::MakeShort,
                         .maxChars = 14,
                         .tap = C::Tap::HomeInput,
                         .fallback = QStringLiteral("n/a")},
                        {.heading = QStringLiteral("SEO Visibility"),
                         .headingPlace = {163},
                         .key = QStringLiteral("seo_visibility_actual"),
                         .cellPlace = {235, P::Align::Right},
                         .kind = C::Kind::Figure,
                         .format = C::Format::Thousands},
                        {.heading = QStringLiteral("Difference"),
                         .headingPlace = {245},
                         .key = QStringLiteral("difference"),
                         .cellPlace = {245},
                         .kind = C::Kind::Custom,
                         .format = C::Format::Thousands,
                         .draw = [winners](const ListCellContext& c) { drawDifference(c, winners); }}},
            .visitorRows = 10,
            .registeredRows = 10,
            .signup = false,
            .figureSize = kFigureSize};
}

platform::TweenParams slide(double ms, double x)
{
    platform::TweenParams p;
    p.time = ms;
    p.easing = QEasingCurve::OutExpo;
    p.x = x;
    return p;
}

} // namespace

// Both tables are built on the first call, whichever is asked for, and stay for the life of the
// program, so the returned reference can be kept.
const ListSection& winnerLoserSection(bool winners)
{
    static const ListSection w = section(true);
    static const ListSection l = section(false);
    return winners ? w : l;
}

double changeBarWidth(const Value& percent)
{
    // Text that is no number gives 0, which drawDifference() takes as no bar. 100 gives 60, and
    // -25 gives 15.
    if (!percent.readsAsNumber())
        return 0;
    // A share against a first row of the other sign would draw backwards; its size counts.
    return std::abs(percent.number()) * 0.6;
}

// Only references are taken here and the scene is built in create(). The app and its tweens must
// outlive this object, as the destructor still uses the tweens.
WinnerLoser::WinnerLoser(mod::App& app)
    : m_app(app)
    , m_tweens(*app.runtime.tweens)
    , m_timers(app.runtime.clock)
{
}

// The tweens belong to the runtime, not to this scene, so a slide still under way has to be
// stopped before its group goes. Either pointer is null if create() never ran or the group is
// already gone.
WinnerLoser::~WinnerLoser()
{
    if (m_lists)
        m_tweens.cancelAll(m_lists);
    if (m_grid)
        m_tweens.cancelAll(m_grid);
}

void WinnerLoser::create(const platform::SceneParams&)
{
    // hideWill() puts the swipe back.
    m_app.shell->removeSwipe();
    platform::setAccessible(view(), platform::AccessibleRole::Dialog, QStringLiteral("Winners and losers"));
    const platform::Stage& stage = *m_app.runtime.stage;
    // Covers the whole screen, the strip behind the status bar included, where the panel does not
    // reach.
    auto* black = new platform::Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    black->setAnchor(0, 0);
    black->setPosition(stage.screenOriginX(), stage.screenOriginY());
    black->setFillColor(Qt::black);
    // Returning true takes the touch, so it does not go on to what lies beneath the overlay.
    black->onTouch = [](const TouchEvent&) { return true; };
    // The order matters: the grid is added after the panel so that it lies above it, and
    // startLoading() needs the button and the scroller that buildPanel() makes.
    buildPanel();
    buildGrid();
    startLoading();
}

void WinnerLoser::buildPanel()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    const double bar = stage.statusBarHeight();
    const double height = stage.actualContentHeight() - bar;
    m_scroller = new platform::ScrollView(stage.actualContentWidth(), height, view());
    m_scroller->setAnchor(0, 0);
    m_scroller->setPosition(stage.screenOriginX(), stage.screenOriginY() + bar);
    m_scroller->setScrollBarVisible(true);
    // A rightward flick, also while the lists load, closes the screen (the shell's previous page).
    m_scroller->listener = [this](const TouchEvent& e) { m_app.shell->scrollView(e); };

    // The panel is laid out in the 320-point content width, however wide the screen is.
    m_panel = new Group();
    // The scroller starts at the screen's origin, so the panel is shifted back by the same amount.
    // With an origin of -20 the panel stands at 20 inside the scroller, and content x 0 is again
    // content x 0 on the screen.
    m_panel->setX(-stage.screenOriginX());
    // Kept as a member because fill() makes it taller once the length of the lists is known.
    m_panelBg = new platform::Rect(stage.actualContentWidth(), height, m_panel);
    m_panelBg->setAnchor(0, 0);
    m_panelBg->setPosition(stage.screenOriginX(), 0);
    m_panelBg->setFillColor(mod::palette::Panel);
    auto* band = new platform::Rect(stage.actualContentWidth(), kBand, m_panel);
    band->setAnchor(0, 0);
    band->setPosition(stage.screenOriginX(), 0);
    band->setFillColor(QColor(21, 54, 76));
    auto* head = new platform::Image(QStringLiteral("data/img/wl_head.png"), 320, 53, m_panel);
    head->setAnchor(0.5, 0);
    head->setPosition(kCentreX, 0);
    const double left = stage.screenOriginX();
    auto* back = new platform::Image(QStringLiteral("data/img/wl_back.png"), 14, 19, m_panel);
    back->setAnchor(0, 0.5);
    back->setPosition(left + 21, kBand / 2);
    platform::Rect* area = mod::touchArea(m_panel, 50, 50, mod::onTouchBegan([this] { close(); }));
    // 28 is the middle of the arrow, 21 + 14 / 2, so the 50-point area reaches past the small
    // picture on all sides.
    area->setPosition(left + 28, kBand / 2);
    platform::setAccessible(area, platform::AccessibleRole::Button, QStringLiteral("Close"));
    buildCountryButton(m_panel);
    // The lists have a group of their own, so they can slide away or be thrown out while the band
    // and its buttons stay.
    m_lists = new Group(m_panel);
    m_lists->setY(ListsTop);
    m_scroller->insert(m_panel);
    // As high as the scroller itself: there is nothing to scroll until fill() sets the real
    // height.
    m_scroller->setScrollHeight(height);
}

void WinnerLoser::buildCountryButton(Group* parent)
{
    const platform::Stage& stage = *m_app.runtime.stage;
    m_button = new Group(parent);
    // 16 is half of the 32-point picture, which leaves a margin of 15 to the right edge of the
    // screen.
    m_button->setPosition(stage.screenOriginX() + stage.actualContentWidth() - 15 - 16, kBand / 2);
    new platform::Image(QStringLiteral("data/img/wl_cc_round.png"), 32, 43, m_button);
    m_code = new platform::Text(QString(), m_app.fonts.defaultFont, 18, 0, platform::TextAlign::Center, m_button);
    m_code->setFillColor(mod::palette::Ink);
    m_countryArea = mod::touchArea(m_button, 52, 43, mod::onTouchBegan([this] { countryButton(); }));
    // Comes last because it writes to m_code and m_countryArea.
    showCountry();
}

void WinnerLoser::showCountry()
{
    const QString& code = m_app.settings.countrycode;
    // The flag is a new picture for each country, so the old one has to go first; on the first
    // call there is none.
    if (m_flag)
        m_flag->removeSelf();
    m_flag = new platform::Image(flagOf(code), 24, 16, m_button);
    m_flag->setPosition(0, -9);
    m_code->setText(code);
    platform::setAccessible(m_countryArea, platform::AccessibleRole::Button, QStringLiteral("Country ") + code);
    m_code->setPosition(0, 11);
    m_code->setScale(0.6, 0.6);
}

void WinnerLoser::buildGrid()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    const mod::Layout& l = m_app.layout;
    // Put into the view and not into the scroller, so the grid neither scrolls with the panel nor
    // moves with m_lists.
    m_grid = new Group(view());
    // Nothing under the grid reacts while it shows.
    auto* catcher = new platform::Rect(stage.actualContentWidth(), l.contentHeightNoMenu, m_grid);
    catcher->setAnchor(0, 0);
    catcher->setPosition(stage.screenOriginX(), l.contentY);
    catcher->setFillColor(mod::palette::Panel);
    catcher->onTouch = [](const TouchEvent&) { return true; };
    m_gridList = new Group();
    m_app.gui->addCountryList(m_grid, m_gridList, [this](const QString& code) { chooseCountry(code); });
    m_grid->setVisible(false);
}

void WinnerLoser::startLoading()
{
    // From here until fill() has drawn the lists, the country button does nothing and the panel
    // cannot be scrolled.
    m_buttonActive = false;
    m_button->setAlpha(0.5);
    m_scroller->setLocked(true);
    // chooseCountry() comes through here again, and an indicator still on hand is used instead of
    // adding a second.
    if (!m_indicator) {
        m_indicator = m_app.gui->loadingIndicator();
        view()->insert(m_indicator);
    }
    m_app.data->load(kPage);
    // The wait runs on m_timers, so cancelling those ends it. The flag it passes is ignored
    // because fill() asks the data for an error itself.
    mod::fillCheck(m_timers, *m_app.data, kPage, [this](bool) { fill(); });
}

void WinnerLoser::fill()
{
    mod::Settings& s = m_app.settings;
    if (m_app.data->hasError(kPage))
        m_app.data->reset(kPage); // the placeholder rows now, the request again next time
    // With another page current nothing is drawn, and the button and the scroller stay locked.
    if (m_app.shell->currentPage() != mod::Page::WinnerLoser)
        return;
    // drawList() adds to m_lists without clearing it, so a second fill would lay new rows over the
    // old ones.
    m_timers.cancelAll();
    m_button->setAlpha(1);
    s.countrycodeWL = s.countrycode;
    // The inner call runs first: the winners start at 0, and the losers start 32 below the end it
    // returns. `end` is therefore the bottom of both lists, measured inside m_lists.
    const double end = drawList(false, drawList(true, 0) + 32);
    const platform::Stage& stage = *m_app.runtime.stage;
    const double screen = stage.actualContentHeight() - stage.statusBarHeight();
    // The panel is never shorter than the visible height. With 460 visible, an end of 700 gives
    // 803, while an end of 300 gives 403 and so stays at 460.
    const double panel = std::max(screen, 51 + end + 52);
    m_panelBg->setSize(m_panelBg->width(), panel);
    m_scroller->setScrollHeight(panel);
    if (m_indicator)
        m_indicator->removeSelf();
    m_buttonActive = true;
    m_scroller->setLocked(false);
}

// Draws picture, heading and table from `top` downwards and returns where the block ends, which
// fill() uses to place the next list and to size the panel.
double WinnerLoser::drawList(bool winners, double top)
{
    auto* picture = new platform::Image(
        winners ? QStringLiteral("data/img/winners.png") : QStringLiteral("data/img/losers.png"), 50, 51, m_lists);
    picture->setAnchor(0.5, 0);
    picture->setPosition(kCentreX, top);
    const double below = top + 51;
    // The two lists are spaced a little differently. Measured from `top`, the winners' heading is
    // at 56 and their table at 121, the losers' at 52 and 116.
    const double titleGap = winners ? 4 : 0;
    const QString title = winners ? QStringLiteral("WINNERS") : QStringLiteral("LOSERS");
    mod::ShadowedTextStyle style;
    style.font = kFont;
    style.size = 22;
    style.shadowDy = -1; // engraved, as the analysis pages' headings
    style.anchor = QPointF(0.5, 0);
    mod::shadowedText(m_lists, title, kCentreX, below + titleGap + 1, style);
    const ListServices services{
        *m_app.gui, m_app.device, m_app.layout, m_app.fonts.defaultFont, m_app.settings.registered, kPage, m_scroller,
        {}};
    const ListSection& sec = winnerLoserSection(winners);
    return drawListBlock(services, m_lists, sec, m_app.data->callRecord(sec.call), below + (winners ? 70 : 65),
                         spokenTitle(title));
}

void WinnerLoser::countryButton()
{
    // Only lists on show take a country: a second choice cannot start while lists load.
    if (!m_buttonActive)
        return;
    // The same button works both ways while the grid is open.
    if (m_gridOpen) {
        closeGrid();
        return;
    }
    const double width = m_app.runtime.stage->actualContentWidth();
    // The band with this button scrolls with the panel, so the panel goes back to its top before
    // it is locked; otherwise the button could stay partly out of view.
    m_scroller->scrollTo(0);
    m_scroller->setLocked(true);
    m_tweens.cancelAll(m_lists);
    m_tweens.cancelAll(m_grid);
    m_tweens.to(m_lists, slide(SlideMs, -width));
    // Placed just beyond the right edge after the old tweens are cancelled, as one still running
    // would move it again. On a screen 320 wide the lists go from 0 to -320 while the grid goes
    // from 320 to 0.
    m_grid->setX(width);
    m_grid->setVisible(true);
    m_gridList->setVisible(true);
    m_tweens.to(m_grid, slide(SlideMs, 0));
    // The grid has a bar of its own; the lists' would stand beside it.
    m_scroller->setScrollBarVisible(false);
    m_gridOpen = true;
    m_app.shell->setCurrentPage(mod::Page::CountryCodeWL);
}

// The reverse of opening. Cancelling first lets both groups turn round from wherever they stand,
// also in the middle of a slide.
void WinnerLoser::closeGrid()
{
    const double width = m_app.runtime.stage->actualContentWidth();
    m_tweens.cancelAll(m_lists);
    m_tweens.cancelAll(m_grid);
    m_tweens.to(m_lists, slide(SlideMs, 0));
    m_tweens.to(m_grid, slide(SlideMs, width));
    m_scroller->setLocked(false);
    m_scroller->setScrollBarVisible(true);
    m_gridOpen = false;
    m_app.shell->setCurrentPage(mod::Page::WinnerLoser);
}

void WinnerLoser::chooseCountry(const QString& code)
{
    mod::Settings& s = m_app.settings;
    // Both codes are set before anything below reads them: saveSettings() stores them and
    // showCountry() draws the flag from the first.
    s.countrycode = code;
    s.countrycodeWL = code;
    m_app.persistence->saveSettings();
    showCountry();
    m_scroller->setScrollBarVisible(true);
    m_gridOpen = false;
    // Without this the record of the former country would still be there and its rows would be
    // drawn again.
    m_app.data->reset(kPage);
    m_app.gui->removeAllLinks(kPage);
    // The slide that took the lists away may still be running, so it ends before its group is
    // removed.
    m_tweens.cancelAll(m_lists);
    m_lists->removeSelf();
    // The old group stood off to the left or was on its way there. A new one starts at x 0, so the
    // lists need no slide back and only the grid moves.
    m_lists = new Group(m_panel);
    m_lists->setY(ListsTop);
    // Must come before the load, because fill() turns back unless this is the current page.
    m_app.shell->setCurrentPage(mod::Page::WinnerLoser);
    m_timers.cancelAll();
    startLoading();
    const double width = m_app.runtime.stage->actualContentWidth();
    m_tweens.cancelAll(m_grid);
    m_tweens.to(m_grid, slide(GridOutMs, width));
}

void WinnerLoser::close()
{
    m_app.menu->activate(1);
    m_app.menu->select(1);
    // With the grid open the lists stand beyond the left edge, and the overlay leaves to the
    // right: visible, they would be drawn across the screen.
    if (m_gridOpen && m_lists)
        m_lists->setVisible(false);
    m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
    m_app.shell->setCurrentPage(mod::Page::Home);
}

// Home's text fields and carousel rest while the overlay covers them; destroy() brings both back.
void WinnerLoser::showWill(const platform::SceneParams&)
{
    m_app.textfields->hideAll();
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app))
        home->pauseCarousel();
}

void WinnerLoser::showDid(const platform::SceneParams&)
{
    m_app.shell->purgeLastScene();
}

bool WinnerLoser::goBack()
{
    // With the grid open, going back is one step, to the lists; only the next one leaves the
    // overlay.
    if (m_gridOpen)
        closeGrid();
    else
        m_app.shell->closeOverlayToHome();
    return true;
}

void WinnerLoser::hideWill()
{
    // A record that comes in during the way out must not fill the screen any more.
    m_timers.cancelAll();
    m_app.shell->addSwipe();
    // The country may have changed here; home's button shows the one the next analysis uses.
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app))
        home->showCountry(m_app.settings.countrycode);
}

void WinnerLoser::destroy()
{
    m_timers.cancelAll();
    if (m_app.gui)
        m_app.gui->removeAllLinks(kPage);
    if (m_indicator)
        m_indicator->removeSelf();
    // A failed record is dropped so that the next visit asks again; a good one stays for it.
    if (m_app.data && m_app.data->hasError(kPage))
        m_app.data->reset(kPage);
    putMenuBack(m_app);
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app)) {
        home->showHomeTextfields();
        home->resumeCarousel();
    }
}

} // namespace views
