/*
 * Shows the stored domains as swipeable rows and keeps three things in step: the entries, their
 * labels and the description for a screen reader. A tap hands the entry to the analysis, while a
 * delete or an addition changes the entries, saves them at once and describes the rows anew. The
 * add bar slides between header and list, and two flags, open and moving, decide whether a touch
 * belongs to the bar or to a row. Building runs in the order list, bar, header, because the bar
 * takes its position from the list and the header has to cover the closed bar.
 */
#include "views/lists/bookmarks.h"

#include "mod/app/app.h"
#include "mod/format/format.h"
#include "mod/format/persistence.h"
#include "mod/flow/analysisstart.h"
#include "mod/flow/homescreen.h"
#include "mod/kit/kit.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "mod/kit/toucharea.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"
#include "platform/services/accessibility.h"
#include "views/overlays/overlay.h"

#include <algorithm>
#include <cmath>

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// The registry files the text field under this name, so create and destroy have to use the same
// one.
const QString kField = QStringLiteral("bookmarks");

// An axis left empty is not animated; the moves here give only y and so leave x as it is.
platform::TweenParams moveTo(double ms, std::optional<double> x, std::optional<double> y)
{
    platform::TweenParams p;
    p.time = ms;
    p.x = x;
    p.y = y;
    return p;
}

} // namespace

Bookmarks::Bookmarks(mod::App& app)
    : m_app(app)
    , m_tweens(*app.runtime.tweens)
    , m_timers(app.runtime.clock)
{
}

Bookmarks::~Bookmarks()
{
    // The bar's tweens call back into this object when they end, so they must not outlive it. The
    // pointers turn null once their object is gone, hence the check. The menu bar's tween may run
    // on, as it refers to nothing here.
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{m_list, m_bar, m_header})
        if (o)
            m_tweens.cancelAll(o);
}

void Bookmarks::create(const platform::SceneParams&)
{
    // Has to come first: buildList makes one row for each entry.
    m_entries = m_app.persistence->loadFavourites();
    buildList();
    buildBar();
    buildHeader();
    m_app.shell->showHeader(false);
}

void Bookmarks::buildHeader()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    m_header = new Group(view());
    // Places the header's lower edge exactly at contentY, where the list begins.
    m_header->setY(m_app.layout.contentY - mod::Layout::HeaderHeight);
    m_header->insert(m_app.gui->addHeader());
    // Nothing under the header takes its touches (the add bar hides behind it).
    platform::Rect* catcher
        = mod::touchArea(m_header, stage.actualContentWidth(), mod::Layout::HeaderHeight, mod::onTouchBegan({}));
    catcher->setPosition(platform::Stage::ContentWidth / 2, mod::Layout::HeaderHeight / 2);
    platform::setAccessible(catcher, platform::AccessibleRole::Hidden);
    const double mid = mod::Layout::HeaderHeight / 2;
    mod::ShadowedTextStyle title;
    title.font = QStringLiteral("Arial");
    title.size = 18;
    title.align = platform::TextAlign::Center;
    mod::shadowedText(m_header, QStringLiteral("Bookmarks"), platform::Stage::ContentWidth / 2, mid, title);
    const double left = stage.screenOriginX();
    const double right = left + stage.actualContentWidth();
    auto* plus = new platform::Image(QStringLiteral("data/img/plus.png"), 20, 20, m_header);
    plus->setPosition(left + 25, mid);
    platform::Rect* add = mod::touchArea(m_header, 50, 50, mod::onTouchBegan([this] { toggleBar(); }));
    add->setPosition(left + 25, mid);
    platform::setAccessible(add, platform::AccessibleRole::Button, QStringLiteral("Add bookmark"));
    auto* next = new platform::Image(QStringLiteral("data/img/next.png"), 14, 19, m_header);
    next->setAnchor(1, 0.5);
    next->setPosition(right - 20, mid);
    platform::Rect* home = mod::touchArea(m_header, 50, 50, mod::onTouchBegan([this] { goHome(); }));
    // The touch area is larger than the arrow: it covers the last 50 units before the right edge,
    // while the arrow spans only those from 34 to 20 before it.
    home->setPosition(right - 25, mid);
    platform::setAccessible(home, platform::AccessibleRole::Button, QStringLiteral("Back to home"));
}

void Bookmarks::buildList()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    m_listY = m_app.layout.contentY;
    m_list = new platform::ScrollView(stage.actualContentWidth(), m_app.layout.contentHeightNoMenu, view());
    m_list->setAnchor(0, 0);
    m_list->setPosition(stage.screenOriginX(), m_listY);
    m_list->setEdges(platform::ScrollView::Edges::Clamped);
    // A touch on the list beside the rows closes an open add bar too.
    m_list->listener = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began && m_barOpen)
            closeBar();
    };
    m_rows = std::make_unique<mod::SwipeDeleteRows>(*m_list, m_tweens, m_app.fonts.defaultFont);
    // Touches on a row are claimed while the bar is open or moving, so none of them taps or swipes
    // the row. The touch that closes the bar is covered to its end as well, as long as the slide
    // lasts.
    m_rows->intercept = [this](const TouchEvent& e) {
        if (!m_barOpen && !m_barMoving)
            return false;
        if (e.phase == TouchPhase::Began && m_barOpen)
            closeBar();
        return true;
    };
    m_rows->onTap = [this](int row) { analyse(m_entries.at(row)); };
    // Row numbers count from 0 here. Entry and label go together, since both are looked up by the
    // row's number afterwards.
    m_rows->onDelete = [this](int row) {
        m_entries.removeAt(row);
        m_labels.erase(m_labels.begin() + row);
        save();
        describeRows();
    };
    for (const QString& domain : m_entries)
        addRow(domain);
    m_rows->layout();
    describeRows();
}

void Bookmarks::describeRows()
{
    // The old description is dropped first, because its delete actions carry fixed row numbers.
    // After row 1 is deleted, the former row 2 is row 1, and an old action would hit the wrong
    // bookmark.
    platform::clearAccessibleLists(m_list);
    platform::AccessibleList list{QStringLiteral("Bookmarks"), {}, {}, {}};
    for (int i = 0; i < m_rows->count(); ++i) {
        platform::AccessibleRow row;
        row.cells << (i < int(m_labels.size()) && m_labels[size_t(i)] ? m_labels[size_t(i)]->text() : QString());
        row.shown.push_back(m_rows->rowGroup(i));
        row.press = m_rows->rowArea(i);
        // Names the full entry, whereas the cell above reads the label's text, which may be
        // shortened.
        row.actions.emplace_back(QStringLiteral("Delete bookmark ") + m_entries.value(i),
                                 [this, i] { m_rows->deleteRow(i); });
        list.rows.push_back(std::move(row));
    }
    platform::addAccessibleList(m_list, list);
}

void Bookmarks::addRow(const QString& domain)
{
    platform::Group* row = m_rows->addRow();
    auto* icon = new platform::Image(QStringLiteral("data/img/seo.png"), 12, 10, row);
    icon->setAnchor(0, 0.5);
    icon->setPosition(20, mod::SwipeDeleteRows::RowHeight / 2);
    // The label shows what shortUrl makes of the domain; tapping and saving use m_entries, never
    // this text.
    auto* label = new platform::Text(mod::format::shortUrl(domain, 30, 26), m_app.fonts.defaultFont, 14, 0,
                                     platform::TextAlign::Left, row);
    label->setFillColor(Qt::white);
    label->setAnchor(0, 0.5);
    label->setPosition(42, mod::SwipeDeleteRows::RowHeight / 2);
    m_labels.emplace_back(label);
}

void Bookmarks::buildBar()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    m_bar = new Group(view());
    // Closed position: the bar's lower edge touches the top of the list, which puts it behind the
    // header.
    m_bar->setY(m_listY - BarHeight);
    auto* strip = new platform::Rect(stage.actualContentWidth(), BarHeight, m_bar);
    strip->setAnchor(0, 0);
    strip->setPosition(stage.screenOriginX(), 0);
    strip->setFillColor(QColor(10, 35, 45));
    strip->onTouch = [](const TouchEvent&) { return true; };
    auto* label = new platform::Text(QStringLiteral("Add domain"), QStringLiteral("Arial"), 15, 0,
                                     platform::TextAlign::Left, m_bar);
    label->setFillColor(mod::palette::Ink);
    label->setAnchor(1, 0.5);
    label->setPosition(stage.screenOriginX() + stage.actualContentWidth() - 20, BarHeight / 2);
    label->setHitTestable(true);
    label->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            addTyped();
        return true;
    };
    // The native field has no background of its own: a faint box, its clear button
    // included, shows where to type.
    auto* box = new platform::RoundedRect(190, 31, 4, m_bar);
    box->setAnchor(0, 0.5);
    box->setPosition(stage.screenOriginX() + 16, BarHeight / 2);
    box->setFillColor(Qt::white);
    box->setAlpha(0.12);
    mod::TextfieldOptions o;
    o.x = stage.screenOriginX() + 20;
    // Centres the field in the opened bar: (46 - 25) / 2 = 10.5 below m_listY.
    o.y = m_listY + (BarHeight - 25) / 2;
    o.width = 160;
    o.height = 25;
    o.inputType = QStringLiteral("url");
    o.hasBackground = false;
    o.placeholder = QString();
    o.listenerOnSubmit = [this] { addTyped(); };
    m_field = m_app.textfields->create(kField, o);
    m_field->newTextfield->setTextColor(Qt::white);
    // The field's group goes into the view and not into the bar, so it does not slide along. That
    // is why it is shown only after the bar has arrived and hidden before the bar leaves.
    if (m_field->group)
        view()->insert(m_field->group);
    m_bar->setVisible(false);
}

platform::Rect* Bookmarks::rowArea(int row) const
{
    return m_rows->rowArea(row - 1);
}

platform::Text* Bookmarks::rowText(int row) const
{
    // Rows count from 1 for callers; 0 or a number above rowCount() gives null.
    return row >= 1 && row <= rowCount() ? m_labels[size_t(row - 1)].data() : nullptr;
}

void Bookmarks::deleteOpenRow()
{
    m_rows->deleteOpenRow();
}

void Bookmarks::toggleBar()
{
    if (m_barMoving)
        return;
    if (m_barOpen) {
        closeBar();
        return;
    }
    // An open "Delete" is put away and the list locked before anything moves, so no row stays half
    // swiped under the bar.
    m_rows->hideButton();
    m_rows->allNormal();
    m_list->setLocked(true);
    m_bar->setVisible(true);
    m_barMoving = true;
    // List and bar travel the same 46 units in the same time and stay edge to edge. Only the bar's
    // tween reports the end.
    m_tweens.to(m_list, moveTo(BarMs, std::nullopt, m_listY + BarHeight));
    platform::TweenParams in = moveTo(BarMs, std::nullopt, m_listY);
    in.onComplete = [this] {
        m_barMoving = false;
        m_barOpen = true;
        m_field->isVisible(true);
        m_field->focus();
    };
    m_tweens.to(m_bar, in);
}

void Bookmarks::closeBar()
{
    // A call during either slide does nothing. m_barOpen stays true until the closing slide has
    // ended, so m_barMoving is what stops a second close.
    if (m_barMoving || !m_barOpen)
        return;
    m_field->isVisible(false);
    m_barMoving = true;
    m_tweens.to(m_list, moveTo(BarMs, std::nullopt, m_listY));
    platform::TweenParams out = moveTo(BarMs, std::nullopt, m_listY - BarHeight);
    out.onComplete = [this] {
        m_barMoving = false;
        m_barOpen = false;
        m_bar->setVisible(false);
        m_rows->allNormal();
        m_list->setLocked(false);
        platform::TextField::dismissKeyboard();
    };
    m_tweens.to(m_bar, out);
}

void Bookmarks::addTyped()
{
    // Without a valid domain the bar stays open and the typed text is kept for correction.
    const std::optional<QString> checked = mod::flow::checkedDomain(m_field->text());
    if (!checked) {
        shake();
        return;
    }
    const QString& domain = *checked;
    closeBar();
    // The checked form is compared, not the raw input. A domain already listed adds no second row,
    // but the bar still closes and the field is emptied.
    if (!m_entries.contains(domain)) {
        m_entries.append(domain);
        save();
        addRow(domain);
        m_rows->layout();
        describeRows();
    }
    m_field->text(QString());
}

void Bookmarks::shake()
{
    platform::TextField* native = m_field->newTextfield.get();
    if (!native)
        return;
    const double x = m_field->xField, y = m_field->yField;
    // Drops the steps of a shake still running. Each shake starts from the stored resting place,
    // so repeated ones don't shift the field: with x = 100 it goes to 95, to 110 after 10 ms and
    // back to 100 after 30 ms.
    m_timers.cancelAll();
    native->setPosition(x - 5, y);
    m_timers.add(10, [native, x, y] { native->setPosition(x + 10, y); });
    m_timers.add(30, [native, x, y] { native->setPosition(x, y); });
}

void Bookmarks::analyse(const QString& domain)
{
    mod::Settings& s = m_app.settings;
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app))
        home->setDomain(domain);
    // A bookmark is a single domain, so comparison mode has to be off before the analysis starts.
    s.comparisonMode = false;
    mod::flow::startAnalysis(m_app, domain);
}

void Bookmarks::save()
{
    m_app.persistence->saveFavourites(m_entries);
}

void Bookmarks::goHome()
{
    m_rows->hideButton();
    m_app.runtime.scenes->gotoScene(QStringLiteral("home"), m_app.layout.transitionSlideLeft);
    m_app.shell->setCurrentPage(mod::Page::Home);
    m_app.menu->select(1);
}

void Bookmarks::showWill(const platform::SceneParams&)
{
    m_app.shell->showHeader(false);
    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menuGroup()) {
        // A slide still under way from an earlier change of screen would otherwise pull the bar
        // elsewhere. The target lies one bar height below the resting place: 480 and a height of
        // 50 give 530.
        m_tweens.cancelAll(bar);
        platform::TweenParams down = moveTo(300, std::nullopt, menu.defaulty() + menu.height());
        down.easing = QEasingCurve::OutExpo;
        m_tweens.to(bar, down);
    }
    m_header->setAlpha(0);
    platform::TweenParams fade;
    fade.time = 200;
    fade.alpha = 1;
    m_tweens.to(m_header, fade);
}

void Bookmarks::showDid(const platform::SceneParams&)
{
    m_app.shell->purgeLastScene();
}

bool Bookmarks::goBack()
{
    goHome();
    return true;
}

void Bookmarks::hideWill()
{
    m_timers.cancelAll();
    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menuGroup()) {
        m_tweens.cancelAll(bar);
        // Undoes the slide of showWill by returning to the resting place itself, so it works from
        // wherever the bar is at that moment.
        m_tweens.to(bar, moveTo(300, std::nullopt, menu.defaulty()));
    }
    platform::TweenParams fade;
    fade.time = 400;
    fade.alpha = 0;
    m_tweens.to(m_header, fade);
    if (m_field)
        m_field->isVisible(false);
}

void Bookmarks::destroy()
{
    // The shake's steps hold a bare pointer to the native field, so they have to be cancelled
    // before the registry destroys it.
    m_timers.cancelAll();
    if (m_app.textfields)
        m_app.textfields->destroy(kField);
    // The registry owned the field; clearing the pointer lets the check in hideWill skip it.
    m_field = nullptr;
    if (m_header)
        m_header->removeSelf();
}

} // namespace views
