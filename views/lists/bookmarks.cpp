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
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"
#include "views/overlays/overlay.h"

#include <algorithm>
#include <cmath>

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

const QString kField = QStringLiteral("bookmarks");
const QColor kRow(0, 0, 0);
const QColor kPressed(51, 51, 77);
constexpr double kRowAlpha = 0.3;
constexpr double kPressedAlpha = 0.5;

platform::TweenParams moveTo(double ms, std::optional<double> x, std::optional<double> y)
{
    platform::TweenParams p;
    p.time = ms;
    p.x = x;
    p.y = y;
    return p;
}

// What a host name can be: the tidying leaves tabs, line breaks and other invisible
// characters in place, and no host is longer than 253 characters.
bool plausibleHost(const QString& domain)
{
    if (domain.size() > 253 || !mod::flow::isValidDomain(domain))
        return false;
    for (QChar c : domain)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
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
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{m_list, m_bar, m_button, m_header})
        if (o)
            m_tweens.cancelAll(o);
}

void Bookmarks::create(const platform::SceneParams&)
{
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
    m_header->setY(m_app.layout.contentY - mod::Layout::HeaderHeight);
    m_header->insert(m_app.gui->addHeader());
    // Nothing under the header takes its touches (the add bar hides behind it).
    touchArea(m_header, stage.actualContentWidth(), mod::Layout::HeaderHeight, {})
        ->setPosition(platform::Stage::ContentWidth / 2, mod::Layout::HeaderHeight / 2);
    const double mid = mod::Layout::HeaderHeight / 2;
    for (const auto& [colour, dy] : {std::pair{QColor(11, 80, 112), 1.0}, std::pair{QColor(197, 238, 255), 0.0}}) {
        auto* t = new platform::Text(QStringLiteral("Bookmarks"), QStringLiteral("Arial"), 18, 0,
                                     platform::TextAlign::Center, m_header);
        t->setFillColor(colour);
        t->setPosition(platform::Stage::ContentWidth / 2, mid + dy);
    }
    const double left = stage.screenOriginX();
    const double right = left + stage.actualContentWidth();
    auto* plus = new platform::Image(QStringLiteral("data/img/plus.png"), 20, 20, m_header);
    plus->setPosition(left + 25, mid);
    touchArea(m_header, 50, 50, [this] { toggleBar(); })->setPosition(left + 25, mid);
    auto* next = new platform::Image(QStringLiteral("data/img/next.png"), 14, 19, m_header);
    next->setAnchor(1, 0.5);
    next->setPosition(right - 20, mid);
    touchArea(m_header, 50, 50, [this] { goHome(); })->setPosition(right - 25, mid);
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
    for (const QString& domain : m_entries)
        addRow(domain);
    buildButton();
    layoutRows();
}

void Bookmarks::addRow(const QString& domain)
{
    const double width = m_list->width();
    auto row = std::make_unique<Row>();
    Row* r = row.get();
    r->domain = domain;
    r->group = new Group(m_list);
    r->bg = new platform::Rect(width, RowHeight, r->group);
    r->bg->setAnchor(0, 0);
    r->bg->setFillColor(kRow);
    r->bg->setAlpha(kRowAlpha);
    r->bg->setHitTestable(true);
    r->bg->onTouch = [this, r](const TouchEvent& e) { return onRowTouch(r, e); };
    auto* icon = new platform::Image(QStringLiteral("data/img/seo.png"), 12, 10, r->group);
    icon->setAnchor(0, 0.5);
    icon->setPosition(20, RowHeight / 2);
    r->label = new platform::Text(mod::format::shortUrl(domain, 30, 26), m_app.fonts.defaultFont, 14, 0,
                                  platform::TextAlign::Left, r->group);
    r->label->setFillColor(QColor(255, 255, 255));
    r->label->setAnchor(0, 0.5);
    r->label->setPosition(42, RowHeight / 2);
    m_rows.push_back(std::move(row));
    if (m_button)
        m_list->content()->toFront(m_button);
}

void Bookmarks::layoutRows()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->group->setY(RowHeight * double(i));
    m_list->setScrollHeight(std::max(1.0, RowHeight * double(m_rows.size())));
}

void Bookmarks::buildButton()
{
    m_button = new Group(m_list);
    auto* red = new platform::Rect(ButtonWidth, RowHeight, m_button);
    red->setAnchor(0, 0);
    red->setFillColor(QColor(204, 77, 77));
    red->setHitTestable(true);
    red->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
            deleteOpenRow();
        return true;
    };
    auto* word = new platform::Text(QStringLiteral("Delete"), m_app.fonts.defaultFont, 14, 0,
                                    platform::TextAlign::Center, m_button);
    word->setFillColor(QColor(255, 255, 255));
    word->setPosition(ButtonWidth / 2, RowHeight / 2);
    m_button->setVisible(false);
}

void Bookmarks::buildBar()
{
    const platform::Stage& stage = *m_app.runtime.stage;
    m_bar = new Group(view());
    m_bar->setY(m_listY - BarHeight);
    auto* strip = new platform::Rect(stage.actualContentWidth(), BarHeight, m_bar);
    strip->setAnchor(0, 0);
    strip->setPosition(stage.screenOriginX(), 0);
    strip->setFillColor(QColor(10, 35, 45));
    strip->onTouch = [](const TouchEvent&) { return true; };
    auto* label = new platform::Text(QStringLiteral("Add domain"), QStringLiteral("Arial"), 15, 0,
                                     platform::TextAlign::Left, m_bar);
    label->setFillColor(QColor(197, 238, 255));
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
    box->setFillColor(QColor(255, 255, 255));
    box->setAlpha(0.12);
    mod::TextfieldOptions o;
    o.x = stage.screenOriginX() + 20;
    o.y = m_listY + (BarHeight - 25) / 2;
    o.width = 160;
    o.height = 25;
    o.inputType = QStringLiteral("url");
    o.hasBackground = false;
    o.placeholder = QString();
    o.listenerOnSubmit = [this] { addTyped(); };
    m_field = m_app.textfields->create(kField, o);
    m_field->newTextfield->setTextColor(QColor(255, 255, 255));
    if (m_field->group)
        view()->insert(m_field->group);
    m_bar->setVisible(false);
}

int Bookmarks::indexOf(const Row* row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

platform::Rect* Bookmarks::rowArea(int row) const
{
    return row >= 1 && row <= rowCount() ? m_rows[size_t(row - 1)]->bg.data() : nullptr;
}

platform::Text* Bookmarks::rowText(int row) const
{
    return row >= 1 && row <= rowCount() ? m_rows[size_t(row - 1)]->label.data() : nullptr;
}

int Bookmarks::buttonRow() const { return m_buttonRow ? indexOf(m_buttonRow) + 1 : 0; }

void Bookmarks::pressed(Row* row, bool on)
{
    if (!row || !row->bg)
        return;
    row->bg->setFillColor(on ? kPressed : kRow);
    row->bg->setAlpha(on ? kPressedAlpha : kRowAlpha);
}

void Bookmarks::allNormal()
{
    for (const auto& r : m_rows)
        pressed(r.get(), false);
}

bool Bookmarks::onRowTouch(Row* row, const TouchEvent& e)
{
    if (m_barOpen || m_barMoving) {
        if (e.phase == TouchPhase::Began && m_barOpen)
            closeBar();
        return true;
    }
    const double dx = e.x - e.xStart;
    const double dy = std::abs(e.y - e.yStart);
    switch (e.phase) {
    case TouchPhase::Began:
        m_swiping = false;
        m_tapCandidate = m_state == ButtonState::Hidden;
        if (m_state != ButtonState::Snapped)
            pressed(row, true);
        if (m_buttonRow == row) {
            showButton(m_state == ButtonState::Snapped ? ButtonWidth : 0);
        } else if (m_state != ButtonState::Snapped) {
            m_tweens.cancelAll(m_button);
            m_button->setVisible(false);
            m_buttonRow = row;
            m_state = ButtonState::Hidden;
            m_revealed = 0;
        }
        return true;
    case TouchPhase::Moved:
        if (m_buttonRow == row && std::abs(dx) > 12) {
            m_swiping = true;
            m_button->setY(row->group->y());
        }
        if (m_swiping && dy < 20 && -dx < ButtonWidth) {
            if (m_state != ButtonState::Snapped) {
                if (dx < 0) {
                    m_state = ButtonState::Following;
                    showButton(-dx);
                    m_list->setLocked(true);
                }
            } else if (dx > 0) {
                showButton(std::max(0.0, ButtonWidth - dx));
            }
        } else if (!m_swiping && m_state == ButtonState::Hidden && dy > 10) {
            // A vertical drag is the list's: it scrolls from here.
            pressed(row, false);
            m_list->takeFocus(e);
        }
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        const bool showing = m_state != ButtonState::Hidden;
        if (showing) {
            if (m_buttonRow != row || e.phase == TouchPhase::Cancelled)
                slideButtonOut();
            else if (m_revealed >= ButtonWidth / 2)
                snapButton();
            else
                slideButtonOut();
        } else if (e.phase == TouchPhase::Ended && m_tapCandidate && !m_swiping && dy < 8) {
            pressed(row, false);
            analyse(row->domain);
            return true;
        }
        if (!(m_buttonRow == row && m_state == ButtonState::Snapped))
            pressed(row, false);
        return true;
    }
    }
    return true;
}

void Bookmarks::showButton(double revealed)
{
    m_tweens.cancelAll(m_button);
    m_revealed = std::clamp(revealed, 0.0, ButtonWidth);
    if (m_buttonRow)
        m_button->setY(m_buttonRow->group->y());
    m_button->setX(m_list->width() - m_revealed);
    m_button->setVisible(m_revealed > 0 || m_state == ButtonState::Snapped);
}

void Bookmarks::hideButton()
{
    m_tweens.cancelAll(m_button);
    m_button->setVisible(false);
    m_buttonRow = nullptr;
    m_state = ButtonState::Hidden;
    m_revealed = 0;
}

void Bookmarks::slideButtonOut()
{
    m_state = ButtonState::Hidden;
    m_revealed = 0;
    m_tweens.cancelAll(m_button);
    platform::TweenParams out = moveTo(ButtonMs, m_list->width(), std::nullopt);
    out.onComplete = [this] {
        hideButton();
        allNormal();
        m_list->setLocked(false);
    };
    m_tweens.to(m_button, out);
}

void Bookmarks::snapButton()
{
    m_state = ButtonState::Snapped;
    m_revealed = ButtonWidth;
    m_list->setLocked(true);
    m_tweens.cancelAll(m_button);
    m_tweens.to(m_button, moveTo(ButtonMs, m_list->width() - ButtonWidth, std::nullopt));
}

void Bookmarks::deleteOpenRow()
{
    const int index = m_buttonRow ? indexOf(m_buttonRow) : -1;
    hideButton();
    m_list->scrollTo(m_list->scrollY());
    if (index >= 0) {
        m_entries.removeAt(index);
        m_rows[size_t(index)]->group->removeSelf();
        m_rows.erase(m_rows.begin() + index);
        layoutRows();
        save();
    }
    m_list->setLocked(false);
}

void Bookmarks::toggleBar()
{
    if (m_barMoving)
        return;
    if (m_barOpen) {
        closeBar();
        return;
    }
    hideButton();
    allNormal();
    m_list->setLocked(true);
    m_bar->setVisible(true);
    m_barMoving = true;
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
        allNormal();
        m_list->setLocked(false);
        platform::TextField::dismissKeyboard();
    };
    m_tweens.to(m_bar, out);
}

void Bookmarks::addTyped()
{
    const QString domain = mod::flow::tidyDomain(m_field->text());
    if (!plausibleHost(domain)) {
        shake();
        return;
    }
    closeBar();
    if (!m_entries.contains(domain)) {
        m_entries.append(domain);
        save();
        addRow(domain);
        layoutRows();
    }
    m_field->text(QString());
}

void Bookmarks::shake()
{
    platform::TextField* native = m_field->newTextfield.get();
    if (!native)
        return;
    const double x = m_field->xField, y = m_field->yField;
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
    s.comparisonMode = false;
    mod::flow::startAnalysis(m_app, domain);
}

void Bookmarks::save() { m_app.persistence->saveFavourites(m_entries); }

void Bookmarks::goHome()
{
    hideButton();
    m_app.runtime.scenes->gotoScene(QStringLiteral("home"), m_app.layout.transitionSlideLeft);
    m_app.shell->setCurrentPage(mod::Page::Home);
    m_app.menu->select(1);
}

void Bookmarks::showWill(const platform::SceneParams&)
{
    m_app.shell->showHeader(false);
    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menugroup()) {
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

void Bookmarks::showDid(const platform::SceneParams&) { m_app.shell->purgeLastScene(); }

bool Bookmarks::goBack()
{
    goHome();
    return true;
}

void Bookmarks::hideWill()
{
    m_timers.cancelAll();
    mod::Menu& menu = *m_app.menu;
    if (platform::Group* bar = menu.menugroup()) {
        m_tweens.cancelAll(bar);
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
    m_timers.cancelAll();
    if (m_app.textfields)
        m_app.textfields->destroy(kField);
    m_field = nullptr;
    if (m_header)
        m_header->removeSelf();
}

} // namespace views
