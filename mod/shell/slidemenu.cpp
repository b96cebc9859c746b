/*
 * Builds a menu of titled rows that opens over the stage, with a backdrop behind the rows and a
 * black rectangle dimming the rest. The add methods create each row's display objects straight
 * away, but show() lays them out, so row changes count from the next opening. toggle() is the
 * entry that stores parameters and listeners and then chooses between show() and hide(); show()
 * alone reuses what was stored. A tap on a row passes through onRowTouch(), which closes the menu
 * before running the row's action with the stored parameters. A touch on the dimmed area closes it
 * too. The display objects are held by QPointer, because the stage may delete them first.
 */
#include "mod/shell/slidemenu.h"

#include "platform/scene/stage.h"
#include "platform/services/accessibility.h"
#include "platform/input/tapgesture.h"
#include "platform/input/touch.h"
#include "platform/scene/tween.h"

namespace mod {

using platform::Group;
using platform::Rect;
using platform::Stage;
using platform::Text;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {
constexpr double DimmedAlpha = 0.2;
constexpr double FadeInMs = 200;
constexpr double FadeOutMs = 90;
} // namespace

AndroidMenu::AndroidMenu(Env env, const QString& pos, bool returnSecure)
    : m_env(std::move(env))
    , m_pos(pos)
    , m_returnSecure(returnSecure)
{
    // The stage and tweens are used without further checks from here on; returnHome may stay empty
    // and is tested before its call.
    Q_ASSERT(m_env.stage && m_env.tweens);
    m_group = new Group(m_env.stage->root());
    m_group->setVisible(false);
}

AndroidMenu::~AndroidMenu()
{
    // The fade works on m_hideRect, so it is stopped before that rectangle is removed.
    if (m_fade)
        m_env.tweens->cancel(m_fade);
    for (QPointer<platform::DisplayObject> o :
         {QPointer<platform::DisplayObject>(m_hideRect), QPointer<platform::DisplayObject>(m_bg),
          QPointer<platform::DisplayObject>(m_group)})
        if (o)
            o->removeSelf();
}

AndroidMenu::Row* AndroidMenu::find(const QString& name)
{
    for (Row& r : m_buttons)
        if (r.name == name)
            return &r;
    return nullptr;
}

// Creates the row's views inside m_group but gives the row no place of its own; show() does that.
// The name is the row's key for later lookups, and find() returns the first match when two rows
// share one.
void AndroidMenu::addRow(Row row, double height, const QColor& colour, double fontSize, const QColor& textColour)
{
    const double width = m_env.stage->actualContentWidth();
    row.view = new Group(m_group);
    row.view->tag = row.name;
    row.back = new Rect(width, height, row.view);
    row.back->setAnchor(0, 0);
    row.back->setFillColor(colour);
    row.text = new Text(row.title, QStringLiteral("Arial"), fontSize, 0, platform::TextAlign::Center, row.view);
    row.text->setFillColor(textColour);
    row.text->setPosition(width / 2, height / 2);

    platform::setAccessible(row.back,
                            row.isTitle ? platform::AccessibleRole::Text : platform::AccessibleRole::MenuItem);
    if (row.isTitle) {
        // A title takes its touches and does nothing with them, so touching it does not reach the
        // dimming rectangle and close the menu.
        row.back->onTouch = [](const TouchEvent&) { return true; };
    } else {
        // The handler keeps the name and not a Row pointer, because adding or erasing rows moves
        // the elements of m_buttons. The QPointer turns null if the rectangle is deleted.
        QPointer<Rect> back = row.back;
        const QString name = row.name;
        row.back->onTouch = [this, name, back](const TouchEvent& e) { return onRowTouch(name, back, e); };
    }
    m_buttons.push_back(std::move(row));
}

void AndroidMenu::addTitle(const QString& name, const QString& text)
{
    Row r;
    r.name = name;
    r.title = text;
    r.isTitle = true;
    addRow(std::move(r), TitleHeight, bgColorTitle, 12, QColor(179, 179, 179));
}

void AndroidMenu::addButton(const QString& name, const QString& text, Action action)
{
    Row r;
    r.name = name;
    r.title = text;
    r.listener = std::move(action);
    addRow(std::move(r), EntryHeight, bgColorDefault, 15, Qt::white);
}

// Removes the first row with this name. The loop must end right after erase(), which invalidates
// the iterator; the rows below move up at the next show().
void AndroidMenu::removeButton(const QString& name)
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        if (it->name == name) {
            if (it->view)
                it->view->removeSelf();
            m_buttons.erase(it);
            return;
        }
    }
}

void AndroidMenu::hideButton(const QString& name)
{
    if (Row* r = find(name))
        r->visible = false;
}

void AndroidMenu::showButton(const QString& name)
{
    if (Row* r = find(name))
        r->visible = true;
}

// Unlike the methods built on find(), this changes each row with the name, and a text on screen
// changes at once.
void AndroidMenu::changeTitle(const QString& name, const QString& text)
{
    for (Row& r : m_buttons) {
        if (r.name != name)
            continue;
        r.title = text;
        if (r.text)
            r.text->setText(text);
    }
}

bool AndroidMenu::onRowTouch(const QString& name, Rect* back, const TouchEvent& e)
{
    // With the row's rectangle gone there is nothing to highlight or tap, but the touch still
    // counts as handled.
    if (!back)
        return true;
    platform::TapGesture rule;
    rule.pressed = [this, back](bool down) { back->setFillColor(down ? bgColorHover : bgColorDefault); };
    rule.onTap = [this, name] {
        // The row is looked up at the moment of the tap. If it has been removed since, the menu
        // still closes and goes home, only without an action.
        Row* row = find(name);
        // Copies: going home or the action itself may change the rows and the parameters.
        const Action action = row ? row->listener : Action();
        const Params params = m_listenerParams;
        // The order matters: the menu closes first, then the app goes home, and the action runs
        // last so that whatever it opens is not undone by the trip home.
        hide();
        if (m_returnSecure && m_env.returnHome)
            m_env.returnHome();
        if (action)
            action(params);
    };
    return rule.handle(m_env.stage->touch(), back, e);
}

void AndroidMenu::makeHideRect()
{
    Stage& stage = *m_env.stage;
    m_hideRect = new Rect(stage.actualContentWidth(), stage.actualContentHeight(), stage.root());
    m_hideRect->setFillColor(Qt::black);
    m_hideRect->setAlpha(0);
    m_hideRect->setHitTestable(true);
    // Closed, the rectangle only fades out: touches go on to what lies beneath. The menu
    // the shell opens and closes at start-up would otherwise swallow the first taps on home.
    // The touch that closes the menu stays with the rectangle to its end.
    m_hideRect->onTouch = [this](const TouchEvent& e) {
        platform::TouchDispatcher& touch = m_env.stage->touch();
        // This test has to come before the one on m_open: hide(true) has already cleared m_open
        // when the rest of the closing touch arrives, and that rest would otherwise fall through
        // to what lies beneath.
        if (touch.focus(e.id) == m_hideRect)
            return true;
        if (!m_open)
            return false;
        if (e.phase == TouchPhase::Began) {
            touch.setFocus(m_hideRect, e.id);
            hide(true);
        }
        return true;
    };
}

// Lays out the rows afresh and opens the menu. It may be called while the menu is already open, as
// toggle() does for a different index; the views are then reused and moved.
void AndroidMenu::show()
{
    Stage& stage = *m_env.stage;
    if (!m_hideRect)
        makeHideRect();
    m_hideRect->setVisible(true);

    // Runs before the layout below, so rows the listener adds, hides or renames already count for
    // this opening.
    if (m_listenerOnBegin)
        m_listenerOnBegin();

    // Hidden rows keep their place; the backdrop covers the visible rows and the one-point
    // gaps between them, so a hidden last row leaves no strip behind.
    double y = 0;
    double visibleHeight = 0;
    double visibleBottom = 0;
    int visibleRows = 0;
    // A title and two buttons get y = 0, 21 and 52, which makes visibleBottom 82 and visibleHeight
    // 20 + 30 + 30 + 2 = 82. With the last button hidden both come to 51.
    for (Row& r : m_buttons) {
        if (!r.view)
            continue;
        const double h = r.back ? r.back->height() : 0;
        r.view->setPosition(0, y);
        r.view->setVisible(r.visible);
        if (r.visible) {
            visibleHeight += h;
            ++visibleRows;
            visibleBottom = y + h;
        }
        y += h + Gap;
    }
    if (visibleRows > 1)
        visibleHeight += Gap * (visibleRows - 1);

    const double width = stage.actualContentWidth();
    if (!m_bg) {
        m_bg = new Rect(width, visibleHeight, stage.root());
        m_bg->setFillColor(bgColor);
    }
    // The backdrop is created only once, so its size is set again here for the rows visible this
    // time.
    m_bg->setSize(width, visibleHeight);
    m_bg->setVisible(true);

    const double left = stage.screenOriginX();
    if (m_pos == QLatin1String("top")) {
        m_group->setPosition(left, m_env.contentY);
        m_bg->setAnchor(0, 0);
        m_bg->setPosition(left, m_env.contentY);
    } else {
        // The screen's lower edge in content coordinates: with screenOriginY at -44 it lies 44
        // points below ContentHeight. The group is placed so that its last visible row ends there,
        // and the backdrop, anchored at its bottom, grows upwards from the same edge.
        const double screenBottom = Stage::ContentHeight - stage.screenOriginY();
        m_group->setPosition(left, screenBottom - visibleBottom);
        m_bg->setAnchor(0, 1);
        m_bg->setPosition(left, screenBottom);
    }

    if (m_groupOnTop) {
        m_groupOnTop->insert(m_hideRect);
        m_hideRect->setAnchor(0, 0);
        m_hideRect->setPosition(0, 0);
    } else {
        // Centring the rectangle on the content column covers both margins of a wider screen: at a
        // width of 360 and a content width of 320 it reaches from -20 to 340.
        stage.root()->insert(m_hideRect);
        m_hideRect->setAnchor(0.5, 0);
        m_hideRect->setPosition(Stage::ContentWidth / 2, stage.screenOriginY());
    }
    // Backdrop first, rows second: each call lifts its object to the front, so the rows end up
    // above the backdrop.
    stage.root()->toFront(m_bg);
    stage.root()->toFront(m_group);
    m_group->setVisible(true);
    m_open = true;

    // A fade-out still running from hide() would end by hiding the rectangle of the menu just
    // opened.
    if (m_fade)
        m_env.tweens->cancel(m_fade);
    platform::TweenParams p;
    p.time = FadeInMs;
    p.alpha = DimmedAlpha;
    m_fade = m_env.tweens->to(m_hideRect, p);
}

// Rows and backdrop vanish at once and only the dimming fades. The undo listener runs right here,
// without waiting for the fade, and also when the menu was not open.
void AndroidMenu::hide(bool resetIndex)
{
    if (m_group)
        m_group->setVisible(false);
    if (m_bg)
        m_bg->setVisible(false);
    if (m_hideRect) {
        if (m_fade)
            m_env.tweens->cancel(m_fade);
        // The completion holds only a QPointer to the rectangle and not the menu, so it does not
        // depend on the menu still existing.
        QPointer<Rect> dim = m_hideRect;
        platform::TweenParams p;
        p.time = FadeOutMs;
        p.alpha = 0;
        p.onComplete = [dim] {
            if (dim)
                dim->setVisible(false);
        };
        m_fade = m_env.tweens->to(m_hideRect, p);
    }
    m_open = false;
    if (resetIndex)
        m_id = 0;
    if (m_listenerOnCompleteUndo)
        m_listenerOnCompleteUndo();
}

// Without an index this simply flips between open and closed. With one, the same index closes the
// open menu and another index refills it in place: open for 2, toggle(3) shows it again for 3, and
// a second toggle(3) closes it and sets the id to 0.
void AndroidMenu::toggle(ToggleArgs args)
{
    // Called only on the paths that open the menu, so a toggle that closes it leaves the stored
    // parameters and listeners alone.
    auto store = [&] {
        if (args.params)
            m_listenerParams = *args.params;
        if (args.onBegin)
            m_listenerOnBegin = args.onBegin;
        if (args.onCompleteUndo)
            m_listenerOnCompleteUndo = args.onCompleteUndo;
        if (args.groupOnTop)
            m_groupOnTop = args.groupOnTop;
    };
    if (!args.index) {
        if (m_open) {
            hide();
        } else {
            store();
            show();
        }
        return;
    }
    if (m_open && m_id == *args.index) {
        hide(true);
        return;
    }
    store();
    show();
    // Set after show(), so a begin listener that asks for id() still gets the previous index.
    m_id = *args.index;
}

} // namespace mod
